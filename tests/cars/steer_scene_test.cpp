// Steering in the assembled game with the touch method on an odd-width screen: a lifted finger
// steers the car of its half, the split at 1081 / 2 = 540 pixels, two fingers at once move both
// cars, a click (the mouse method) does nothing, and nothing steers in the menu. A press that a
// button or an overlay takes steers no car; a press on the open road does, popup or not.
#include <gtest/gtest.h>

#include "screens/game_fixture.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

AppOptions Touch() {
  AppOptions o;
  o.inputType = InputMethod::TouchInput;
  o.screenWidth = 1081;
  o.screenHeight = 1920;
  return o;
}

std::pair<float, float> Cars(Scenario& s) {
  const auto d = s.Dump();
  return {d["cars"][0]["x"].get<float>(), d["cars"][1]["x"].get<float>()};
}

TEST(TouchSteering, LiftedFingersSplitAtHalfTheWidth) {
  Scenario s(Touch());
  s.Run(std::vector<std::string>{"wait 0.5", "press ContinueButton.OnClickContinueButton",
                                 "press ContinueButton.playButton"});
  ASSERT_EQ(s.Dump()["state"], "GamePlayState");
  EXPECT_EQ(Cars(s), std::make_pair(-4.f, 4.f));
  s.Run(std::vector<std::string>{"lift 539.9 900", "wait 0.3"});
  EXPECT_EQ(Cars(s), std::make_pair(-1.31f, 4.f));
  s.Run(std::vector<std::string>{"lift 540 900", "wait 0.3"});
  EXPECT_EQ(Cars(s), std::make_pair(-1.31f, 1.31f));
  s.Run(std::vector<std::string>{"lift 100 900 1000 900", "wait 0.3"});
  EXPECT_EQ(Cars(s), std::make_pair(-4.f, 4.f));
  s.Run(std::vector<std::string>{"click 100 900", "hold 1000 900 20", "wait 0.3"});
  EXPECT_EQ(Cars(s), std::make_pair(-4.f, 4.f));

  s.Run(std::vector<std::string>{"press GameBackButton.OnClickBackButton", "wait 0.5"});
  ASSERT_EQ(s.Dump()["state"], "MenuState");
  s.Run(std::vector<std::string>{"lift 100 900 1000 900", "wait 0.3"});
  EXPECT_EQ(Cars(s), std::make_pair(-4.f, 4.f));
}

// Each button of the game-over popup, and the advert's skip, pressed with the left car in its
// inner lane and the right car in its outer one: the press is the button's, the cars stay.
struct ButtonPress {
  const char* name;
  std::vector<std::string> lines;  // what leads up to the press and the press itself
};

class PressOnAButton : public ::testing::TestWithParam<ButtonPress> {};

TEST_P(PressOnAButton, SteersNoCar) {
  for (const InputMethod method : {InputMethod::MouseInput, InputMethod::TouchInput}) {
    AppOptions options;
    options.inputType = method;
    Game game({{"HowTo", 1}}, options);
    game.Run("service ads-ok");
    game.StartRun();
    game.Run(method == InputMethod::MouseInput ? "click 100 900" : "lift 100 900");
    game.Run("wait 0.3");
    ASSERT_EQ(Cars(game.s), std::make_pair(-1.31f, 4.f));
    game.EndRunAndOpenPopUp();
    for (const std::string& line : GetParam().lines) game.Run(line);
    game.Run("wait 0.3");
    EXPECT_EQ(Cars(game.s), std::make_pair(-1.31f, 4.f)) << GetParam().name;
  }
}

INSTANTIATE_TEST_SUITE_P(GameOverPopUp, PressOnAButton,
                         ::testing::Values(ButtonPress{"Retry", {"press RestartButton.OnClickRestartButton"}},
                                           ButtonPress{"Share", {"press GameOverPopUp.shareButton"}},
                                           ButtonPress{"TripleCoins", {"press Garage.tripleButton"}},
                                           ButtonPress{"TwoHundredCoins", {"press RewardedAds.OfferBonusCoins"}},
                                           ButtonPress{"AdvertSkip",
                                                       {"wait 2", "press RewardedAds.OfferBonusCoins",
                                                        "press LocalAds.Close"}}),
                         CaseName{});

TEST(PressOnTheOpenRoad, SteersUnderTheGameOverPopUp) {
  Game game({{"HowTo", 1}});
  game.StartRun();
  game.EndRunAndOpenPopUp();
  ASSERT_TRUE(Game::Shown(game.Dump(), "UIManager.panel"));
  game.Run("click 40 1850");  // below the popup's card, on the backdrop
  game.Run("click 1040 1850");
  game.Run("wait 0.3");
  EXPECT_EQ(Cars(game.s), std::make_pair(-1.31f, 1.31f));
}

}  // namespace
}  // namespace lw::testing
