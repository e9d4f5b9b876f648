#include "app/run_headless.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/bot.h"
#include "app/console.h"
#include "app/replay.h"
#include "app/session.h"

namespace lw {

int RunHeadless(const AppOptions& options) {
  if (!options.replay.empty()) return RunReplay(options, std::cout);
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
    std::ifstream script(options.script);
    if (!script) {
      std::fprintf(stderr, "lanewise: cannot read the script %s\n", options.script.c_str());
      return 1;
    }
    console.Run(script);
  }
  return 0;
}

}  // namespace lw
