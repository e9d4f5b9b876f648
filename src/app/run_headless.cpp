/*
 * Chooses one headless mode from the options and runs it to its end. The first match wins, in the
 * order verification, replay, bot, console, so a replay given along with the bot is what gets
 * played. The console is what remains when nothing else was asked for: it opens a session and
 * feeds it commands from standard input or a script, and a session or script that cannot be opened
 * gives 1.
 */
#include "app/run_headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/bot.h"
#if !defined(__EMSCRIPTEN__)
#include "app/bot_online.h"
#endif
#include "app/console.h"
#include "app/polite_stop.h"
#include "app/replay.h"
#include "app/session.h"
#include "app/verify_run.h"

namespace lw {

int RunHeadless(const AppOptions& options) {
  if (!options.verifyRun.empty()) return RunVerify(options, std::cout);
  if (!options.replay.empty()) return RunReplay(options, std::cout);
  // Reached by the bot and the console alone; verification and replay have returned by now.
  CatchPoliteStop();
#if !defined(__EMSCRIPTEN__)
  if (options.bot && !options.server.empty()) return RunBotOnServer(options, std::cout);
#endif
  if (options.bot) return RunBot(options, std::cout);
  std::string error;
  auto session = Session::Open(options, error);
  if (!session) {
    std::fprintf(stderr, "lanewise: %s\n", error.c_str());
    return 1;
  }
  Console console(*session, std::cout);
  if (options.script == "-") {
    console.Run(std::cin);
  } else {
    std::error_code ec;
    std::ifstream script;
    // A folder opens as a stream that reads nothing, which would end the session as if by `quit`.
    if (!std::filesystem::is_directory(options.script, ec)) script.open(options.script);
    // A folder was never opened, so it ends up here too; the second look at it only picks the
    // wording.
    if (!script.is_open()) {
      std::fprintf(stderr, "lanewise: cannot read the script %s%s\n", options.script.c_str(),
                   std::filesystem::is_directory(options.script, ec) ? ": it is a folder" : "");
      return 1;
    }
    console.Run(script);
  }
  return 0;
}

}  // namespace lw
