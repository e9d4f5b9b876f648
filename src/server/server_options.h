// The command line of lanewise-server.
#pragma once

#include <optional>
#include <string>

#include "server/api.h"

namespace lw::server {

struct ServerOptions {
  std::string listen = "127.0.0.1:8080";
  std::string dataDir;        // empty: the user's data folder
  std::string database;       // empty: sqlite:DATA/lanewise-server.db
  std::string site;           // empty: the build's site folder, when one is found
  std::string ticketKeyFile;  // empty: DATA/ticket.key, made on first start
  int workers = 0;            // 0: one per core
  int queue = 64;
  int httpThreads = 16;
  int requestSeconds = 10;
  ApiLimits limits;
};

// Parses argv; the exit code to end with when the program should stop at once (--help, a
// malformed line), with the text already printed.
std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options);

}  // namespace lw::server
