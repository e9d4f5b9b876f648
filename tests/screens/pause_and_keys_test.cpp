// The keys and gamepad buttons of the screens, and the pause of a run: Enter (A, Start) presses
// the screen's main button, Escape (B, Back) closes a popup as a press outside it would, and
// during a run Escape or P (or the pad) pauses it with the clock stopped until it resumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace lw::testing {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// A player past the tutorial, a run started with Enter and played (untouched) for three seconds.
void StartARun(Scenario& s) { s.Run(Lines{"set HowTo 1", "wait 0.5", "key Enter", "wait 3"}); }

bool Paused(Scenario& s) { return s.Dump()["paused"].get<bool>(); }

// What a paused game must keep exactly as it was: the clock, the road, the cars, the score.
json Frozen(const json& dump) {
  return {dump["frame"], dump["time"], dump["road"], dump["cars"], dump["score"], dump["difficulty"], dump["state"]};
}

TEST(Pause, StopsTheClockAndTheRoadUntilTheRunResumes) {
  Scenario s;
  StartARun(s);
  ASSERT_EQ(s.Dump()["state"], "GamePlayState");
  s.Run("key P");
  const json paused = s.Dump();
  EXPECT_TRUE(paused["paused"].get<bool>());
  EXPECT_EQ(paused["objects"]["PauseMenu.overlay"]["shown"], true);
  EXPECT_EQ(paused["objects"]["PauseMenu.Resume"]["shown"], true);
  ASSERT_FALSE(paused["road"].empty()) << "nothing on the road to watch";

  // Ten seconds of frames: at the normal pace the run would long have ended by a miss.
  s.Run(Lines{"frames 1200", "click 200 1500", "key Left", "pad RightShoulder"});
  const json later = s.Dump();
  EXPECT_EQ(Frozen(later), Frozen(paused));
  EXPECT_TRUE(later["paused"].get<bool>());

  s.Run("key P");
  const json resumed = s.Dump();
  EXPECT_FALSE(resumed["paused"].get<bool>());
  EXPECT_EQ(resumed["objects"]["PauseMenu.overlay"]["shown"], false);
  EXPECT_EQ(resumed["frame"], paused["frame"]) << "the frame that resumes is still a paused one";
  s.Run("frames 1");
  EXPECT_EQ(s.Dump()["frame"].get<int>(), paused["frame"].get<int>() + 1);
}

// A session paused for a while and one never paused are in the same state once both have run
// the same game frames: the pause leaves no trace in the run.
TEST(Pause, TheRunGoesOnAsIfItHadNeverStopped) {
  Scenario paused;
  StartARun(paused);
  paused.Run(Lines{"key P", "frames 700", "key Escape", "frames 400"});
  Scenario straight;
  StartARun(straight);
  straight.Run(Lines{"frames 1", "frames 400"});
  const json a = paused.Dump();
  const json b = straight.Dump();
  EXPECT_EQ(Frozen(a), Frozen(b));
  EXPECT_EQ(a["prefs"], b["prefs"]);
}

// Space saves a capture while paused too, as it does everywhere else, and resumes nothing.
TEST(Pause, SpaceStillSavesACapture) {
  Scenario s;
  StartARun(s);
  s.Run(Lines{"key P", "key Space"});
  const auto captures = s.dataDir() / "captures";
  ASSERT_TRUE(std::filesystem::is_directory(captures));
  EXPECT_FALSE(std::filesystem::is_empty(captures));
  EXPECT_TRUE(Paused(s));
}

struct PauseWay {
  const char* name;
  std::string pause;
  std::string resume;
};

void PrintTo(const PauseWay& w, std::ostream* out) { *out << w.name; }

class PauseWays : public ::testing::TestWithParam<PauseWay> {};

TEST_P(PauseWays, PauseAndResume) {
  Scenario s;
  StartARun(s);
  s.Run(GetParam().pause);
  EXPECT_TRUE(Paused(s));
  s.Run(GetParam().resume);
  EXPECT_FALSE(Paused(s));
  EXPECT_EQ(s.Dump()["state"], "GamePlayState");
}

INSTANTIATE_TEST_SUITE_P(KeysPadAndButton, PauseWays,
                         ::testing::Values(PauseWay{"EscapeThenEnter", "key Escape", "key Enter"},
                                           PauseWay{"PThenEscape", "key P", "key Escape"},
                                           PauseWay{"StartThenA", "pad Start", "pad A"},
                                           PauseWay{"BThenStart", "pad B", "pad Start"},
                                           PauseWay{"BackThenB", "pad Back", "pad B"},
                                           PauseWay{"PThenResumeButton", "key P", "press PauseMenu.Resume"}));

TEST(Pause, TheOverlaysWayBackIsTheBackButtonsAction) {
  Scenario s;
  StartARun(s);
  s.Run(Lines{"key P", "dump"});
  s.Run("press PauseMenu.BackToMenu");
  const json back = s.Dump();
  EXPECT_FALSE(back["paused"].get<bool>());
  EXPECT_EQ(back["state"], "MenuState");
  EXPECT_EQ(back["isGameActive"], false);
  EXPECT_EQ(back["sounds"], json::parse(R"([{"source":"soundSource","clip":"uiClick"}])"));
  s.Run("wait 0.5");
  EXPECT_EQ(s.Dump()["objects"]["UIManager.mainMenu"]["shown"], true);
}

TEST(Pause, OnlyARunBeingPlayedPauses) {
  Scenario s;
  s.Run(Lines{"set HowTo 1", "wait 0.5"});
  for (const char* line : {"key P", "key Escape", "pad Start"}) {
    s.Run(line);
    EXPECT_FALSE(Paused(s)) << "in the menu: " << line;
  }
  // A run left alone ends with a miss; the game-over state does not pause either.
  s.Run(Lines{"key Enter", "wait 15"});
  ASSERT_EQ(s.Dump()["state"], "GameOverState");
  for (const char* line : {"key P", "key Escape", "pad Start"}) {
    s.Run(line);
    EXPECT_FALSE(Paused(s)) << "after the run: " << line;
  }
}

TEST(Pause, WaitingForGameTimeWhilePausedIsRefused) {
  Scenario s;
  StartARun(s);
  s.Run("key P");
  EXPECT_TRUE(s.Run("wait 1").contains("error"));
  EXPECT_TRUE(Paused(s));
}

// Enter and the pad's A or Start press the main button of what is on screen.
TEST(ScreenKeys, EnterPressesTheMainButtonOfEachScreen) {
  Scenario s;
  s.Run("wait 0.5");
  s.Run("key Enter");  // the first PLAY opens the how-to screen
  json d = s.Dump();
  EXPECT_EQ(d["objects"]["ContinueButton.howToPlay"]["shown"], true);
  EXPECT_EQ(d["state"], "MenuState");
  s.Run("pad A");  // the how-to screen's PLAY
  d = s.Dump();
  EXPECT_EQ(d["objects"]["ContinueButton.howToPlay"]["shown"], false);
  EXPECT_EQ(d["state"], "GamePlayState");
  s.Run("wait 15");
  ASSERT_EQ(s.Dump()["state"], "GameOverState");
  s.Run("wait 2");
  ASSERT_EQ(s.Dump()["objects"]["GameOver"]["shown"], true);
  s.Run("pad Start");  // RETRY
  d = s.Dump();
  EXPECT_EQ(d["state"], "GamePlayState");
  EXPECT_EQ(d["objects"]["GameOver"]["shown"], false);
}

// A key presses only what a tap would reach: with the advert over the popup, RETRY stays put.
TEST(ScreenKeys, EnterDoesNotReachAMainButtonUnderTheAdvert) {
  Scenario s;
  StartARun(s);
  s.Run("wait-until /objects/GameOver/shown true");
  s.Run(Lines{"press Garage.tripleButton", "press RewardedAds.OfferTripleCoins"});
  ASSERT_EQ(s.Dump()["objects"]["LocalAds.overlay"]["shown"], true);
  for (const char* line : {"key Enter", "pad A", "pad Start"}) {
    s.Run(line);
    const json d = s.Dump();
    EXPECT_EQ(d["state"], "GameOverState") << line;
    EXPECT_EQ(d["objects"]["GameOver"]["shown"], true) << line;
  }
}

TEST(ScreenKeys, EnterOnTheHowToScreenInReadingModeClosesIt) {
  Scenario s;
  s.Run(Lines{"set HowTo 1", "wait 0.5", "press ContinueButton.ShowHowToPlay"});
  ASSERT_EQ(s.Dump()["objects"]["ContinueButton.okayButton"]["shown"], true);
  s.Run("key Enter");
  const json d = s.Dump();
  EXPECT_EQ(d["objects"]["ContinueButton.howToPlay"]["shown"], false);
  EXPECT_EQ(d["state"], "MenuState");
}

struct CloseCase {
  const char* name;
  std::string open;
  std::string popUp;
  std::string close;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class ClosePopUp : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosePopUp, AsAPressOutsideItWould) {
  const CloseCase& c = GetParam();
  Scenario s;
  s.Run(Lines{"set HowTo 1", "wait 0.5", "press " + c.open, "dump"});
  ASSERT_EQ(s.Dump()["objects"][c.popUp]["shown"], true);
  s.Run("key Enter");  // the menu's PLAY lies behind the popup: Enter leaves it alone
  EXPECT_EQ(s.Dump()["state"], "MenuState");
  s.Run(c.close);
  const json d = s.Dump();
  EXPECT_EQ(d["objects"][c.popUp]["shown"], false);
  EXPECT_EQ(d["objects"]["UIManager.panel"]["shown"], false);
  EXPECT_EQ(d["log"], json::parse(R"([{"level":"info","text":"Clicked Outside"}])"));
  EXPECT_FALSE(d["paused"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Popups, ClosePopUp,
                         ::testing::Values(CloseCase{"SettingsByEscape", "SettingsButton.OnClickSettingsButton",
                                                     "PopUp.settingsPopUp", "key Escape"},
                                           CloseCase{"StatsByB", "PlayerStatsButton.OnClickPlayerStatsButton",
                                                     "PopUp.playerStatsPopUp", "pad B"},
                                           CloseCase{"SettingsByBack", "SettingsButton.OnClickSettingsButton",
                                                     "PopUp.settingsPopUp", "pad Back"}));

TEST(ScreenKeys, EscapeLeavesTheGameOverPopUpOpen) {
  Scenario s;
  s.Run(Lines{"set HowTo 1", "wait 0.5", "key Enter", "wait 15", "wait 2"});
  ASSERT_EQ(s.Dump()["objects"]["GameOver"]["shown"], true);
  s.Run(Lines{"key Escape", "pad B"});
  const json d = s.Dump();
  EXPECT_EQ(d["objects"]["GameOver"]["shown"], true);
  EXPECT_EQ(d["state"], "GameOverState");
}

// A dialog with its own closing button (an OK, a cross) closes by the keys that close a popup,
// and Enter presses its OK as the main button it is while the dialog is up; the screen beneath
// stays as it was.
struct DialogCase {
  const char* name;
  Lines open;
  std::string dialog;
  std::string beneath;
  std::string close;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class CloseDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(CloseDialog, ByItsClosingButton) {
  const DialogCase& c = GetParam();
  Scenario s;
  s.Run(Lines{"set HowTo 1", "wait 0.5"});
  s.Run(c.open);
  ASSERT_EQ(s.Dump()["objects"][c.dialog]["shown"], true);
  s.Run(c.close);
  const json d = s.Dump();
  EXPECT_EQ(d["objects"][c.dialog]["shown"], false);
  EXPECT_EQ(d["objects"][c.beneath]["shown"], true);
  EXPECT_FALSE(d["paused"].get<bool>());
}

const Lines kNoMoney{"set Coins 100", "press Garage.ToggleSkinShop", "press Garage.BuyPack2"};
const Lines kTripleOffer{"key Enter", "wait-until /objects/GameOver/shown true", "press Garage.tripleButton"};

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CloseDialog,
    ::testing::Values(DialogCase{"NoMoneyByEscape", kNoMoney, "Garage.notEnoughCoins", "Garage.skinShop", "key Escape"},
                      DialogCase{"NoMoneyByEnter", kNoMoney, "Garage.notEnoughCoins", "Garage.skinShop", "key Enter"},
                      DialogCase{"PackLockedByB",
                                 {"press Garage.ToggleSkinShop", "press Garage.ApplyPack2"},
                                 "Garage.packLocked",
                                 "Garage.skinShop",
                                 "pad B"},
                      DialogCase{"TripleOfferByEscape", kTripleOffer, "Garage.tripleOffer", "GameOver", "key Escape"},
                      // The offline services' screens, made after the scene.
                      DialogCase{"LeaderboardByEscape",
                                 {"press Leaderboards.ShowLeaderboard"},
                                 "LocalGames.leaderboard",
                                 "UIManager.mainMenu",
                                 "key Escape"},
                      DialogCase{"AchievementsByBack",
                                 {"press Leaderboards.ShowAchievements"},
                                 "LocalGames.achievements",
                                 "UIManager.mainMenu",
                                 "pad Back"},
                      DialogCase{"ReviewByB",
                                 {"press ReviewRequest.AskForReview", "wait 1"},
                                 "LocalReview.dialog",
                                 "UIManager.mainMenu",
                                 "pad B"}));

}  // namespace
}  // namespace lw::testing
