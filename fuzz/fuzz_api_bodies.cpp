// The games server's readers of what a request brings, on any bytes: a body as JSON, then as a
// run record and as a ticket; a player's name; an Accept-Encoding header. Each either refuses or
// reads, never crashes, hangs or grows without bound; a cleaned name is valid UTF-8 of at most
// 24 characters, and cleaning it again changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "record/run_record.h"
#include "server/display_names.h"
#include "server/site_files.h"
#include "server/tickets.h"

namespace {

std::size_t CodePoints(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  if (!body.is_discarded()) {
    const lw::RunRecordParse parsed = lw::ParseRunRecordJson(body);
    if (!parsed.record && parsed.error.empty()) std::abort();
    static const lw::server::TicketSigner signer(std::string(64, 'k'));
    if (const auto ticket = signer.Check(body)) {
      // Only a ticket this key signed can pass, and the fuzzer cannot sign.
      std::abort();
    }
    if (body.is_object() && body.contains("name") && body["name"].is_string()) {
      const std::string name = lw::server::CleanDisplayName(body["name"].get<std::string>());
      if (CodePoints(name) > lw::server::kMaxNameCharacters || lw::server::CleanDisplayName(name) != name) std::abort();
      // Valid UTF-8: it must read back as JSON text.
      if (nlohmann::json::parse("\"" + name + "\"", nullptr, false).is_discarded()) std::abort();
    }
  }
  const std::string name = lw::server::CleanDisplayName(text);
  if (CodePoints(name) > lw::server::kMaxNameCharacters || lw::server::CleanDisplayName(name) != name) std::abort();
  (void)lw::server::Site::Accepts(std::string(text), "br");
  return 0;
}
