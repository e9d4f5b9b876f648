/*
 * Issues signed tickets and checks them when they come back. Issue fills a Ticket and signs its
 * fields; Check rebuilds the Ticket from JSON and signs it again with the same key, so no list of
 * issued tickets is needed here.
 */
#include "server/tickets.h"

#include <limits>

#include "server/crypto.h"

namespace lw::server {

// Issue and Check both depend on this exact text: changing the order or form of a field
// invalidates tickets already handed out.
std::string TicketSigner::Sign(const Ticket& t) const {
  return HmacHex(key_, "lanewise-ticket|" + t.id + "|" + t.player + "|" + std::to_string(t.seed) + "|" +
                           std::to_string(t.issued) + "|" + std::to_string(t.expires));
}

nlohmann::ordered_json TicketSigner::Issue(const std::string& player, std::int64_t now, std::int64_t lifetime) const {
  Ticket t;
  t.id = RandomHex(16);
  t.player = player;
  t.seed = static_cast<std::uint32_t>(std::stoul(RandomHex(4), nullptr, 16));
  t.issued = now;
  t.expires = now + lifetime;
  return {{"id", t.id},         {"player", t.player},   {"seed", t.seed},
          {"issued", t.issued}, {"expires", t.expires}, {"signature", Sign(t)}};
}

// Expiry is not compared with the clock here; the caller gets issued and expires to judge.
std::optional<Ticket> TicketSigner::Check(const nlohmann::json& json) const {
  if (!json.is_object()) return std::nullopt;
  // Points into json without copying, so it is valid only while json lives.
  auto text = [&](const char* key) -> const std::string* {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() && it->get_ref<const std::string&>().size() <= 128
               ? &it->get_ref<const std::string&>()
               : nullptr;
  };
  auto number = [&](const char* key) -> std::optional<std::int64_t> {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    // A larger unsigned value would not fit the signed result.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
      return std::nullopt;
    return it->get<std::int64_t>();
  };
  const std::string* id = text("id");
  const std::string* player = text("player");
  const std::string* signature = text("signature");
  const auto seed = number("seed"), issued = number("issued"), expires = number("expires");
  // The range is checked before the cast, which would turn 4294967296 into 0.
  if (!id || !player || !signature || !seed || !issued || !expires || *seed < 0 ||
      *seed > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  Ticket t{*id, *player, static_cast<std::uint32_t>(*seed), *issued, *expires};
  if (!SameInConstantTime(Sign(t), *signature)) return std::nullopt;
  return t;
}

}  // namespace lw::server
