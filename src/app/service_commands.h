// The console's `service` commands and the services' part of `dump`: they drive and show the
// offline stand-ins of the online services.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lw {

class Session;

// Runs `service WHAT ...`; false with `error` set when the words are not understood.
bool RunServiceCommand(Session& session, const std::vector<std::string>& words, std::string& error);

// Adds events, achievements, leaderboard, ads, signedIn, shares and reviews to a dump.
void DumpServices(Session& session, nlohmann::json& out);

}  // namespace lw
