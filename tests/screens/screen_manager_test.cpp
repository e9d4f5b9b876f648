// The screen transitions and the closing of a popup by a press outside it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui.h"
#include "screens/game_fixture.h"
#include "screens/in_game_ui.h"

namespace lw::testing {
namespace {

using nlohmann::json;

float ScoreY() {
  return Managers::UI()->inGameUI->score->gameObject().GetComponent<RectTransform>()->anchoredPosition.y;
}

TEST(ScreenManager, MainMenuAppearsThreeTenthsOfASecondAfterTheFirstFrame) {
  Scenario s;
  s.Run("wait 0.25");
  EXPECT_FALSE(Game::Shown(s.Dump(), "UIManager.mainMenu"));
  s.Run("wait 0.1");
  const json d = s.Dump();
  EXPECT_TRUE(Game::Shown(d, "UIManager.mainMenu"));
  EXPECT_FALSE(Game::Shown(d, "UIManager.inGameUI"));
}

// A run started from the menu and left through the back button, step by step.
struct Moment {
  const char* command;
  bool menuShown;
  bool gameShown;
  std::optional<float> scoreY;  // none while the label is sliding
};

TEST(ScreenManager, ScreensSwitchAfterAShortPauseAndTheScoreSlidesIn) {
  Game g;
  g.Run("set HowTo 1");
  const Moment timeline[] = {
      {"press ContinueButton.OnClickContinueButton", false, false, InGameUI::kScoreParkedY},
      {"wait 0.25", false, false, InGameUI::kScoreParkedY},
      {"wait 0.1", false, true, std::nullopt},
      {"wait 1", false, true, InGameUI::kScoreShownY},
      {"press GameBackButton.OnClickBackButton", false, false, std::nullopt},
      {"wait 0.25", false, false, InGameUI::kScoreParkedY},
      {"wait 0.1", true, false, InGameUI::kScoreParkedY},
  };
  for (const Moment& m : timeline) {
    g.Run(m.command);
    const json d = g.Dump();
    SCOPED_TRACE(m.command);
    EXPECT_EQ(Game::Shown(d, "UIManager.mainMenu"), m.menuShown);
    EXPECT_EQ(Game::Shown(d, "UIManager.inGameUI"), m.gameShown);
    if (m.scoreY) {
      EXPECT_EQ(ScoreY(), *m.scoreY);
    }
  }
}

TEST(ScreenManager, SlidingScoreLandsOnWholeUnits) {
  Game g;
  g.StartRun();  // half a second: the in-game screen is up and the label is on its way
  const float y = ScoreY();
  EXPECT_GT(y, InGameUI::kScoreShownY);
  EXPECT_LT(y, InGameUI::kScoreParkedY);
  EXPECT_EQ(y, static_cast<float>(static_cast<int>(y)));
}

TEST(ScreenManager, GameOverScreenRequestChangesNothing) {
  Game g;
  const json before = g.Dump()["objects"];
  g.ui().ActivateUI(Menus::GameOver);
  g.Run("wait 0.5");
  const json after = g.Dump()["objects"];
  for (const char* name : {"UIManager.mainMenu", "UIManager.inGameUI", "GameOver", "UIManager.panel"})
    EXPECT_EQ(after[name], before[name]) << name;
}

// Presses while a popup is open: the screen is 1080 x 1920 unless the case says otherwise.
struct Press {
  const char* name;
  const char* opener;  // the button that opens the popup; empty: the game-over popup
  const char* popUp;
  const char* hold;  // "X Y FRAMES"
  bool closes;
  int screenWidth = 1080;
};

class OutsidePress : public ::testing::TestWithParam<Press> {};

TEST_P(OutsidePress, ClosesSettingsAndStatisticsButNeverTheGameOverPopUp) {
  const Press& c = GetParam();
  AppOptions options;
  options.screenWidth = c.screenWidth;
  Game g({}, options);
  if (std::string(c.opener).empty()) {
    g.StartRun();
    g.EndRunAndOpenPopUp();
  } else {
    g.Run(std::string("press ") + c.opener);
  }
  GameObject* popUp = g.scene().FindAny(c.popUp);
  ASSERT_EQ(g.ui().activePopUp, popUp);
  g.Dump();

  g.Run(std::string("hold ") + c.hold);
  const json d = g.Dump();
  EXPECT_EQ(Game::Shown(d, c.popUp), !c.closes);
  EXPECT_EQ(popUp->parent()->activeSelf(), !c.closes);
  EXPECT_EQ(Game::Shown(d, "UIManager.panel"), !c.closes);
  EXPECT_EQ(Game::LogCount(d, "Clicked Outside"), c.closes ? 1 : 0);
  EXPECT_EQ(g.ui().activePopUp, c.closes ? nullptr : popUp);
}

// The settings popup spans x 110..970 and y 410..1510 of the canvas, the statistics popup
// x 90..990 and y 210..1710, the game-over popup x 90..990 and y 310..1610.
INSTANTIATE_TEST_SUITE_P(
    Popups, OutsidePress,
    ::testing::Values(
        Press{"SettingsInside", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp", "540 1180 1", false},
        Press{"SettingsJustInside", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp", "965 1505 1", false},
        Press{"SettingsJustRight", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp", "980 960 1", true},
        Press{"SettingsAbove", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp", "540 395 1", true},
        Press{"SettingsHeldLongLogsOnce", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp", "20 20 30",
              true},
        Press{"StatsInside", "PlayerStatsButton.OnClickPlayerStatsButton", "PopUp.playerStatsPopUp", "540 1700 1",
              false},
        Press{"StatsBelow", "PlayerStatsButton.OnClickPlayerStatsButton", "PopUp.playerStatsPopUp", "540 1725 1", true},
        // On a wider screen the canvas is centred (180 pixels either side): the popup moves with it.
        Press{"WideScreenInsideTheMovedPopUp", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp",
              "1140 960 1", false, 1440},
        Press{"WideScreenInTheSideBar", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp", "150 960 1",
              true, 1440},
        Press{"GameOverCorner", "", "GameOver", "20 20 10", false},
        Press{"GameOverBelow", "", "GameOver", "540 1900 1", false}),
    CaseName());

}  // namespace
}  // namespace lw::testing
