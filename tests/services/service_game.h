// The whole game on a fresh data folder, driven through its console, with the offline services
// a desktop player has. A run is ended by hand with the score and coins a test needs, as if the
// road had been played that way; everything after that (the game-over routine, the popup, the
// buttons, the services) is the game's own.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/game_over_state.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "scoring/score_manager.h"
#include "support/scenario.h"

namespace lw::testing {

class ServiceGame {
 public:
  // `setup`: console lines for before the first frame (saved integers, `service ...`).
  explicit ServiceGame(const std::vector<std::string>& setup = {}) {
    Ok("set FirstOpen 1");
    Ok("set HowTo 1");
    for (const auto& line : setup) Ok(line);
    Ok("wait 1");  // the menu is up, the first advert loaded, the player signed in
  }

  nlohmann::json Ok(const std::string& line) {
    nlohmann::json answer = s.Run(line);
    EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
    return answer;
  }
  nlohmann::json Dump() { return s.Dump(); }

  // From the main menu: a run that ends with `score` points and `coins` coins caught, and the
  // game-over popup that opens 1.5 s later.
  void PlayRun(int score, int coins) {
    Ok("press ContinueButton.OnClickContinueButton");
    EndRun(score, coins);
  }
  // The run under way ends so.
  void EndRun(int score, int coins) {
    ScoreManager* manager = Managers::Score();
    manager->currentScore = score;
    manager->runCoins = coins;
    Managers::Game()->SetState<GameOverState>();
    Ok("wait 1.6");
  }
  // From the game-over popup: the next run starts.
  void Restart() { Ok("press RestartButton.OnClickRestartButton"); }

  int Pref(const std::string& key) { return s.session().store().GetInt(key); }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  Scenario s;
};

}  // namespace lw::testing
