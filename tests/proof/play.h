// One run of the real game on a data folder, played by the bot or through the console.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "proof/game_process.h"
#include "support/scenario.h"

namespace lw::proof {

// The saved-game notice's button, the menu's play button, the how-to-play screen's play button
// when a first press shows it, and time for the unsteered run to end and its popup to bank the
// coins (a workload of its own for the tests that need the console rather than the bot).
inline const char* kScriptedRun =
    "wait 0.5\n"
    // The saved-game notice, where there is one, read and put away (elsewhere: no such button).
    "press SaveNoticeCard.OnClickDismiss\n"
    "press ContinueButton.OnClickContinueButton\n"
    "frames 30\n"
    "press ContinueButton.playButton\n"
    "wait-until /objects/GameOver/shown true\n"
    "dump\n"
    "quit\n";

// One short run of the bot: a broken bot fails the test that asked for it.
inline Ended PlayOneRun(const std::filesystem::path& folder, GameProcess::Options options = {}) {
  return RunGame(
      {"--headless", "--bot", "--runs", "1", "--bot-max-score", "15", "--seed", "3", "--data-dir", folder.string()}, "",
      options);
}

// The start and the end of a long text, for failure messages.
inline std::string Brief(const std::string& text, std::size_t keep = 600) {
  if (text.size() <= 2 * keep) return text;
  return text.substr(0, keep) + "\n[...]\n" + text.substr(text.size() - keep);
}

// Error lines of standard error, each with how often it came.
inline std::map<std::string, int> ErrorLines(const std::string& err) {
  std::map<std::string, int> lines;
  for (const std::string& line : SplitLines(err))
    if (line.rfind("[error] ", 0) == 0) ++lines[line.substr(8)];
  return lines;
}

// Sanitizer reports that do not end the process (UndefinedBehaviorSanitizer without halting).
inline bool SanitizerSpoke(const std::string& err) {
  return err.find("runtime error:") != std::string::npos || err.find("Sanitizer") != std::string::npos;
}

}  // namespace lw::proof
