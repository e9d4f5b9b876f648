// The whole game in-process, past its first launch, with helpers to play the parts of a run that
// the screens tests do not care about: a run is started through the menu's play button, and its
// score is set and its end asked for by hand, as the road would. No track is selected ("Road" is
// not written), so nothing comes down the road unless a test lays it there itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_over_state.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"
#include "support/scenario.h"

namespace lw::testing {

// Names the cases of a table after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

class Game {
 public:
  // Prefs written before the first frame (the garage seeds nothing once "FirstOpen" is there).
  explicit Game(const std::vector<std::pair<std::string, int>>& prefs = {}, AppOptions options = {}) : s(options) {
    s.Run("set FirstOpen 1");
    for (const auto& [key, value] : prefs) s.Run("set " + key + " " + std::to_string(value));
    s.Run("wait 0.5");  // the menu is up
    s.Dump();           // start-up's sounds and log are not the test's
  }

  Scenario s;

  nlohmann::json Run(const std::string& line) {
    nlohmann::json answer = s.Run(line);
    EXPECT_FALSE(answer.is_object() && answer.contains("error")) << line << ": " << answer.dump();
    return answer;
  }
  nlohmann::json Dump() { return s.Dump(); }
  Scene& scene() { return s.session().scene(); }

  // The tutorial counts as seen, so play starts a run at once.
  void StartRun() {
    Run("set HowTo 1");
    Run("press ContinueButton.OnClickContinueButton");
    Run("wait 0.5");
  }
  // The run's numbers as the road would have made them.
  static void Score(int score, int coins) {
    Managers::Score()->currentScore = score;
    Managers::Score()->runCoins = coins;
  }
  // What a run-ending contact does: the switch to the game-over state.
  static void EndRun() { Managers::Game()->SetState<GameOverState>(); }
  // Ends the run and waits until the popup is open.
  void EndRunAndOpenPopUp() {
    EndRun();
    Run("wait 1.5");
  }

  UIManager& ui() { return *Managers::UI(); }

  // Shown-in-hierarchy of a named object in a dump.
  static bool Shown(const nlohmann::json& dump, const std::string& name) {
    return dump["objects"][name]["shown"].get<bool>();
  }
  static std::string TextOf(const nlohmann::json& dump, const std::string& name) {
    return dump["objects"][name]["text"].get<std::string>();
  }
  // Clips played since the last dump, as "source/clip".
  static std::vector<std::string> Sounds(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& sound : dump["sounds"])
      out.push_back(sound["source"].get<std::string>() + "/" + sound["clip"].get<std::string>());
    return out;
  }
  static int LogCount(const nlohmann::json& dump, const std::string& text) {
    int n = 0;
    for (const auto& line : dump["log"]) n += line["text"] == text;
    return n;
  }
};

}  // namespace lw::testing
