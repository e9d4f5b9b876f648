// The command line of the lanewise program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cars/player_input_manager.h"

namespace lw {

struct AppOptions {
  bool headless = false;
  std::uint32_t seed = 1;
  bool seedGiven = false;
  std::string dataDir;  // empty: the user's data folder
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool screenGiven = false;
  std::string script = "-";  // console commands: a file, or - for standard input
  InputMethod inputType = InputMethod::DesktopInput;
  bool fullscreen = false;
  // The menu offers QUIT. Only the page turns it off (a page is left as any page is); the
  // console under Node keeps it, so that its replays end as the desktop's do.
  bool canQuit = true;
  bool bot = false;
  int runs = 1;
  int botMaxScore = 0;  // 0: the bot plays each run as long as it can
  bool botFast = false;
  std::string record;
  std::string replay;
  std::string verifyRun;  // a run record to play again and judge
  std::string server;     // the games server the bot's runs are ranked on
};

// Parses argv. Returns the exit code to end with when the program should stop right away
// (--help, --version, a malformed line), with the text already printed.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace lw
