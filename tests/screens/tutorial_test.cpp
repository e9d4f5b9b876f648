// The how-to-play screen: shown on the first press of play, and for reading from the help
// button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

// One row of the table: the commands run in order on a fresh game, and the rest is what the dump
// must show afterwards. playShown and okayShown are compared only when screenShown is true, so
// their values in the rows with a hidden screen are not checked.
struct Visit {
  const char* name;
  std::vector<std::string> commands;
  bool screenShown;
  bool playShown;
  bool okayShown;
  const char* state;
  bool howToWritten;
};

class HowToPlay : public ::testing::TestWithParam<Visit> {};

TEST_P(HowToPlay, ShowsWhatThePlayerAskedFor) {
  const Visit& c = GetParam();
  Game g;
  for (const std::string& command : c.commands) g.Run(command);
  // Gives the screens time to settle, so the dump shows where the last press led and not a change
  // still under way.
  g.Run("wait 0.5");
  const json d = g.Dump();
  EXPECT_EQ(Game::Shown(d, "ContinueButton.howToPlay"), c.screenShown);
  if (c.screenShown) {
    EXPECT_EQ(Game::Shown(d, "ContinueButton.playButton"), c.playShown);
    EXPECT_EQ(Game::Shown(d, "ContinueButton.okayButton"), c.okayShown);
  }
  EXPECT_EQ(d["state"], c.state);
  // Only the presence of the key counts here, not its value.
  EXPECT_EQ(d["prefs"].contains("HowTo"), c.howToWritten);
}

const char* const kPlay = "press ContinueButton.OnClickContinueButton";
const char* const kHelp = "press ContinueButton.ShowHowToPlay";
const char* const kTutorialPlay = "press ContinueButton.playButton";
const char* const kOkay = "press ContinueButton.okayButton";
// The how-to-play screen covers the menu, so no player reaches these under it; the component
// must still do the right thing if they are pressed.
const char* const kPlayUnderneath = "force-press ContinueButton.OnClickContinueButton";
const char* const kHelpUnderneath = "force-press ContinueButton.ShowHowToPlay";
// From the tutorial's run back to the menu, once the screens have settled.
const char* const kRunAndBack[] = {"wait 0.5", "press GameBackButton.OnClickBackButton", "wait 0.5"};

// HowTo is written when play brings up the tutorial, not when the run starts:
// FirstPlayShowsTheTutorial already expects it while the state is still MenuState. Help leaves it
// unwritten, so in PlayAfterHelpStillShowsTheTutorial the later play still counts as the first.
// Once it is written, help offers okay in place of play.
INSTANTIATE_TEST_SUITE_P(
    Visits, HowToPlay,
    ::testing::Values(
        Visit{"FirstPlayShowsTheTutorial", {kPlay}, true, true, false, "MenuState", true},
        Visit{"TutorialPlayStartsTheRun", {kPlay, kTutorialPlay}, false, false, false, "GamePlayState", true},
        Visit{"HelpBeforeAnyPlayWritesNothing", {kHelp}, true, true, false, "MenuState", false},
        Visit{"PlayAfterHelpStillShowsTheTutorial", {kHelp, kPlayUnderneath}, true, true, false, "MenuState", true},
        Visit{"HelpTwiceHides", {kHelp, kHelpUnderneath}, false, false, false, "MenuState", false},
        Visit{"HelpOnceSeenIsForReading",
              {kPlay, kTutorialPlay, kRunAndBack[0], kRunAndBack[1], kRunAndBack[2], kHelp},
              true,
              false,
              true,
              "MenuState",
              true},
        Visit{"OkayCloses",
              {kPlay, kTutorialPlay, kRunAndBack[0], kRunAndBack[1], kRunAndBack[2], kHelp, kOkay},
              false,
              false,
              false,
              "MenuState",
              true}),
    CaseName());

TEST(HowToPlay, FirstPlaySoundsTheTutorialAndLaterPlaysStartAtOnce) {
  Game g;
  g.Run("press ContinueButton.OnClickContinueButton");
  // The whole list is compared, so a second sound beside this one would fail as well.
  EXPECT_EQ(Game::Sounds(g.Dump()), std::vector<std::string>{"AS/PlayMenu"});
  g.Run("press ContinueButton.playButton");
  g.Run("wait 0.5");
  g.Run("press GameBackButton.OnClickBackButton");
  g.Run("wait 0.5");
  g.Run("press ContinueButton.OnClickContinueButton");
  // No wait comes between the press and this dump, so the run has to start without the settling
  // time given to the earlier steps.
  const json d = g.Dump();
  EXPECT_EQ(d["state"], "GamePlayState");
  EXPECT_FALSE(Game::Shown(d, "ContinueButton.howToPlay"));
}

}  // namespace
}  // namespace lw::testing
