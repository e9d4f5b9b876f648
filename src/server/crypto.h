// The server's few cryptographic needs, from OpenSSL: random secrets, digests, signatures, and a
// comparison whose time does not tell how much of a guess was right.
#pragma once

#include <string>
#include <string_view>

namespace lw::server {

// `bytes` random bytes from the system's generator, as lowercase hexadecimal.
std::string RandomHex(std::size_t bytes);
// SHA-256 of `data`, as lowercase hexadecimal.
std::string Sha256Hex(std::string_view data);
// HMAC-SHA256 of `data` under `key`, as lowercase hexadecimal.
std::string HmacHex(std::string_view key, std::string_view data);
// Equal texts, in a time that depends only on their lengths.
bool SameInConstantTime(std::string_view a, std::string_view b);

}  // namespace lw::server
