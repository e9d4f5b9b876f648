#include "app/service_commands.h"

#include "app/session.h"

namespace lw {

bool RunServiceCommand(Session& /*session*/, const std::vector<std::string>& words, std::string& error) {
  error = "service " + (words.empty() ? std::string() : words.front()) + ": the offline services are not built yet";
  return false;
}

void DumpServices(Session& /*session*/, nlohmann::json& out) {
  out["events"] = nlohmann::json::array();
  out["achievements"] = nlohmann::json::array();
  out["leaderboard"] = nlohmann::json::array();
  out["ads"] = {{"loaded", false}, {"showing", false}};
  out["signedIn"] = false;
  out["shares"] = nlohmann::json::array();
  out["reviews"] = 0;
}

}  // namespace lw
