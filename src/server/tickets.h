// Run tickets: the seed of a ranked run, chosen by the server, signed with the server's key so
// that any server sharing the key can tell its own tickets from forged or edited ones.
//   {"id": "...", "player": "...", "seed": N, "issued": T, "expires": T2, "signature": "..."}
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lw::server {

struct Ticket {
  std::string id;
  std::string player;
  std::uint32_t seed = 0;
  std::int64_t issued = 0;
  std::int64_t expires = 0;
};

class TicketSigner {
 public:
  explicit TicketSigner(std::string key) : key_(std::move(key)) {}

  nlohmann::ordered_json Issue(const std::string& player, std::int64_t now, std::int64_t lifetime) const;
  // The ticket, when `json` is one this key signed and nothing in it was changed; null otherwise.
  std::optional<Ticket> Check(const nlohmann::json& json) const;

 private:
  std::string Sign(const Ticket& t) const;
  std::string key_;
};

}  // namespace lw::server
