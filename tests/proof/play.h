// One run of the real game on a data folder: the bot's, once the game has one, otherwise a run
// started through the menu's buttons that ends when nobody steers.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "proof/game_process.h"
#include "support/scenario.h"

namespace lw::proof {

// Whether `--bot` plays: it prints a JSON line with "run" for each run it played.
inline bool BotPlays() {
  static const bool plays = [] {
    testing::TempFolder folder;
    const Ended ended = RunGame({"--headless", "--bot", "--runs", "1", "--data-dir", folder.path().string()});
    for (const std::string& line : SplitLines(ended.out)) {
      const auto answer = nlohmann::json::parse(line, nullptr, false);
      if (answer.is_object() && answer.contains("run")) return true;
    }
    return false;
  }();
  return plays;
}

// The saved-game notice's button, the menu's play button, the how-to-play screen's play button when a first press shows
// it, and time for the unsteered run to end and its popup to bank the coins.
inline const char* kScriptedRun =
    "wait 0.5\n"
    // The saved-game notice, where there is one, read and put away (elsewhere: no such button).
    "press SaveNoticeCard.OnClickDismiss\n"
    "press ContinueButton.OnClickContinueButton\n"
    "frames 30\n"
    "press ContinueButton.Playbtn\n"
    "frames 1200\n"
    "dump\n"
    "quit\n";

inline Ended PlayOneRun(const std::filesystem::path& folder, GameProcess::Options options = {}) {
  if (BotPlays())
    return RunGame({"--headless", "--bot", "--runs", "1", "--seed", "3", "--data-dir", folder.string()}, "", options);
  return RunGame({"--headless", "--seed", "3", "--data-dir", folder.string()}, kScriptedRun, options);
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
