// Players' display names as every board shows them: valid UTF-8, no control or format
// characters, no markup, spaces folded, at most 24 characters. A name that cleans to nothing
// becomes "Player".
#pragma once

#include <string>
#include <string_view>

namespace lw::server {

inline constexpr std::size_t kMaxNameCharacters = 24;

std::string CleanDisplayName(std::string_view raw);

}  // namespace lw::server
