/*
 * Fills a ServerOptions from the command line and an optional settings file, using CLI11. Options
 * are bound by reference to the fields of o, so parsing writes straight into it and an option that
 * is not given leaves its field as the caller set it. The result tells the caller whether to go
 * on: nothing means start, a number is the exit status.
 */
#include "server/server_options.h"

#include <CLI/CLI.hpp>

namespace lw::server {

std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& o) {
  CLI::App app{
      "lanewise-server: the Lanewise games server. Players, run tickets, runs played again before they rank, "
      "boards, achievements, and the browser build's page, over HTTP/1.1."};
  app.set_version_flag("--version", std::string("lanewise-server ") + LANEWISE_VERSION);
  // A service's settings live in a file (the package's is /etc/lanewise-server/lanewise-server.conf):
  // the options below, one a line without their dashes (listen = "127.0.0.1:8080"); the command
  // line wins over the file. A name the server does not know stops it, rather than a misspelt
  // setting being left out without a word.
  app.set_config("--config", "", "Read options from FILE, one a line: name = value (TOML)");
  // The error mode raises a ParseError for such a name, which ends in the catch below like a bad
  // command line.
  app.allow_config_extras(CLI::config_extras_mode::error);
  // The defaults named in the help are plain text; the real ones are the values already in o, so
  // the two have to be changed together.
  app.add_option("--listen", o.listen, "Address to listen on, HOST:PORT (default 127.0.0.1:8080)");
  app.add_option("--data-dir", o.dataDir, "Folder of the server's data (default: the user's data folder)");
  app.add_option("--database", o.database,
                 "sqlite:PATH or postgresql://USER@HOST:PORT/NAME (default: sqlite: in the data folder)");
  app.add_option("--site", o.site, "Folder of the browser build's site to serve (default: the build's, if found)");
  app.add_option("--ticket-key-file", o.ticketKeyFile,
                 "File of the key run tickets are signed with; servers sharing a database share it "
                 "(default: ticket.key in the data folder, made on first start)");
  // 0 passes the check here, while the queue and the HTTP threads need at least 1.
  app.add_option("--workers", o.workers, "Verification worker threads (default: one per core)")
      ->check(CLI::Range(0, 256));
  app.add_option("--queue", o.queue, "Records that may wait for a worker before 503 (default 64)")
      ->check(CLI::Range(1, 100000));
  app.add_option("--http-threads", o.httpThreads, "Threads answering requests (default 16)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--request-seconds", o.requestSeconds,
                 "Longest time to read a request or write an answer (default 10)")
      ->check(CLI::Range(1, 600));
  // The upper bound is seven days, 604800 seconds.
  app.add_option("--ticket-lifetime", o.limits.ticketLifetime,
                 "Seconds within which a ticket's run must arrive (default 14400)")
      ->check(CLI::Range(1, 7 * 24 * 3600));
  app.add_option("--runs-per-hour", o.limits.runsPerPlayerHour, "Runs one player may send in an hour (default 120)");
  app.add_option("--runs-per-address-hour", o.limits.runsPerAddressHour,
                 "Runs one address may send in an hour (default 600)");
  app.add_option("--players-per-address-hour", o.limits.playersPerAddressHour,
                 "Players one address may create in an hour (default 30)");
  app.add_option("--allow-origin", o.limits.allowedOrigin,
                 "The page's origin when it is served from elsewhere, e.g. https://play.example.org "
                 "(default: none; the page served here needs none)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version; exit prints the fitting text and returns 0 for
    // those, and another number for a real error.
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace lw::server
