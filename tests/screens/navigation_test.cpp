// The navigation buttons: where each one leads, and whether its click is heard before or after
// the switch of state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

// Notes the state the game is in at the moment each clip starts.
class StateAtPlay final : public AudioOutput {
 public:
  std::vector<std::string> clicks;  // the state's name at each interface click

  // Both ways of starting a clip end in Note, so a click is recorded whichever one the game uses.
  void Play(const AudioSource& /*source*/, const AudioClip& clip, float /*volume*/, bool /*loop*/) override {
    Note(clip);
  }
  void PlayOneShot(const AudioSource& /*source*/, const AudioClip& clip, float /*volume*/) override { Note(clip); }
  void Stop(const AudioSource& /*source*/) override {}
  void SetVolume(const AudioSource& /*source*/, float /*volume*/) override {}
  void SetMasterVolume(float /*volume*/) override {}
  bool IsPlaying(const AudioSource& /*source*/) const override { return false; }

 private:
  void Note(const AudioClip& clip) {
    // Other clips are dropped, so the list holds interface clicks alone and can be compared whole.
    if (clip.name != "uiClick") return;
    // With no current state the click is still kept, as "none", instead of following a null
    // pointer.
    const GameState* state = Managers::Game()->State();
    clicks.push_back(state ? state->ToString() : "none");
  }
};

enum class From { Run, GameOverPopUp };

struct Navigation {
  const char* name;
  const char* button;
  From from;
  // Compared whole, so the number and order of clicks count too; an empty list means the button
  // must not click at all.
  std::vector<std::string> clicksHeardIn;
  const char* stateAfter;
};

class NavigationButton : public ::testing::TestWithParam<Navigation> {};

TEST_P(NavigationButton, LeadsToItsStateWithTheClickInItsPlace) {
  const Navigation& c = GetParam();
  Game g;
  g.StartRun();
  if (c.from == From::GameOverPopUp) g.EndRunAndOpenPopUp();
  // Attached only once the run, and the popup if asked for, is up: sounds made on the way there
  // are not recorded.
  StateAtPlay output;
  g.scene().audio().SetOutput(&output);
  g.Run(std::string("press ") + c.button);
  // The output is a local that dies before the game does, so it is detached while both still
  // exist.
  g.scene().audio().SetOutput(nullptr);
  EXPECT_EQ(output.clicks, c.clicksHeardIn);
  EXPECT_EQ(g.Dump()["state"], c.stateAfter);
}

// The recorded state tells the order. Home's click is heard in MenuState, after the switch;
// BackToMainMenu leads to the same state, but its click is heard in GameOverState, before the
// switch.
INSTANTIATE_TEST_SUITE_P(
    Buttons, NavigationButton,
    ::testing::Values(
        Navigation{"Home", "HomeButton.OnClickHomeButton", From::GameOverPopUp, {"MenuState"}, "MenuState"},
        Navigation{
            "BackToMainMenu", "GameOverPopUp.BackToMainMenu", From::GameOverPopUp, {"GameOverState"}, "MenuState"},
        Navigation{"GameBack", "GameBackButton.OnClickBackButton", From::Run, {"GamePlayState"}, "MenuState"},
        Navigation{"Restart", "RestartButton.OnClickRestartButton", From::GameOverPopUp, {}, "GamePlayState"}),
    CaseName());

TEST(NavigationButton, BackToMenuFromThePopUpHidesItAndTheBackdrop) {
  Game g;
  g.StartRun();
  g.EndRunAndOpenPopUp();
  g.Run("press GameOverPopUp.BackToMainMenu");
  // Long enough for the menu to come up: the screen switch has a short pause, and right after the
  // press neither screen would be shown.
  g.Run("wait 0.35");
  const json d = g.Dump();
  EXPECT_FALSE(Game::Shown(d, "GameOver"));
  EXPECT_FALSE(Game::Shown(d, "UIManager.panel"));
  EXPECT_FALSE(Game::Shown(d, "UIManager.inGameUI"));
  EXPECT_TRUE(Game::Shown(d, "UIManager.mainMenu"));
}

struct Opener {
  const char* name;
  const char* button;
  const char* popUp;
};

class PopUpButton : public ::testing::TestWithParam<Opener> {};

TEST_P(PopUpButton, OpensItsPopUpOverTheBackdrop) {
  Game g;
  g.Run(std::string("press ") + GetParam().button);
  const json d = g.Dump();
  EXPECT_TRUE(Game::Shown(d, GetParam().popUp));
  EXPECT_TRUE(Game::Shown(d, "UIManager.panel"));
  // Compares the object itself: being visible is not enough, the popup must also be the one
  // registered as active.
  EXPECT_EQ(g.ui().activePopUp, g.scene().FindAny(GetParam().popUp));
  // The whole list is compared, so a second click or any other sound fails the case.
  EXPECT_EQ(Game::Sounds(d), std::vector<std::string>{"soundSource/uiClick"});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PopUpButton,
    ::testing::Values(Opener{"Settings", "SettingsButton.OnClickSettingsButton", "PopUp.settingsPopUp"},
                      Opener{"Stats", "PlayerStatsButton.OnClickPlayerStatsButton", "PopUp.playerStatsPopUp"}),
    CaseName());

}  // namespace
}  // namespace lw::testing
