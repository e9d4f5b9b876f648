// Steering in the assembled game with the touch method on an odd-width screen: a lifted finger
// steers the car of its half, the split at 1081 / 2 = 540 pixels, two fingers at once move both
// cars, a click (the mouse method) does nothing, and nothing steers in the menu.
#include <gtest/gtest.h>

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
                                 "press ContinueButton.Playbtn"});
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

}  // namespace
}  // namespace lw::testing
