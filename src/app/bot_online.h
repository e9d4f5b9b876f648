// `lanewise --headless --bot --runs N --server URL`: the bot as a client of lanewise-server. It
// becomes a player of its own, asks a ticket for each run, plays the run on the ticket's road,
// sends the run's record and prints, per run, its own summary line with the server's answer
// beside it ("server": the answer, or {"status", "error"} when the server refused).
#pragma once

#include <iosfwd>

#include "app/app_options.h"

namespace lw {

// Exit code 0 when every run was played and answered 201, 1 when the session or the server
// could not be reached, 3 when the server refused a run.
int RunBotOnServer(const AppOptions& options, std::ostream& out);

}  // namespace lw
