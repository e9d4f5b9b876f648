// The offline stand-ins of the online services in a session: attaching them, the console's
// `service` commands that drive them, and the services' part of `dump`.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lw {

class Session;

// Makes the offline services and points the session's scene at them; after the scene is
// assembled, before its first frame.
void AttachOfflineServices(Session& session);

// Runs `service WHAT ...`; false with `error` set when the words are not understood.
bool RunServiceCommand(Session& session, const std::vector<std::string>& words, std::string& error);

// Adds events, achievements, leaderboard, ads, signedIn, shares and reviews to a dump.
void DumpServices(Session& session, nlohmann::json& out);

}  // namespace lw
