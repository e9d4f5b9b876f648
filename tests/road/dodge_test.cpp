// Dodging, the game's core action: a block laid in a car's lane is cleared by a slide that starts
// in time and counted as dodged; a slide one frame later still ends the run, counted against
// that half. The last frame that clears is found by running the game (the block needs 250
// frames after `lay` to reach the car's slide), so the table holds cases on either side of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace lw::testing {
namespace {

struct Dodge {
  const char* name;
  const char* lane;       // where the block is laid
  int framesBeforeSteer;  // after the lay; negative: no steering
  const char* key;        // the key that steers the car of that half
  bool cleared;
};

class DodgeCase : public ::testing::TestWithParam<Dodge> {};

TEST_P(DodgeCase, ClearsTheBlockOnlyInTime) {
  const Dodge& c = GetParam();
  AppOptions options;
  options.inputType = InputMethod::KeyboardInput;
  Scenario s(options);
  s.Run(std::vector<std::string>{"set FirstOpen 1", "set HowTo 1", "wait 0.5",
                                 "press ContinueButton.OnClickContinueButton", std::string("lay HOLDER ") + c.lane});
  if (c.framesBeforeSteer >= 0)
    s.Run(std::vector<std::string>{"frames " + std::to_string(c.framesBeforeSteer), std::string("key ") + c.key});
  s.Run(std::vector<std::string>{"wait 2.5"});
  const auto d = s.Dump();
  const bool left = c.lane[0] == 'L';
  const char* brain = left ? "LeftBrain" : "RightBrain";
  if (c.cleared) {
    EXPECT_EQ(d["state"], "GamePlayState");
    EXPECT_EQ(d["prefs"].value("Dodged", 0), 1);
    EXPECT_EQ(d["prefs"].value(brain, 0), 0);
  } else {
    EXPECT_EQ(d["state"], "GameOverState");
    EXPECT_EQ(d["prefs"].value("Dodged", 0), 0);
    EXPECT_EQ(d["prefs"].value(brain, 0), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DodgeCase,
                         ::testing::Values(Dodge{"LeftEarly", "LL", 120, "Left", true},
                                           Dodge{"LeftTwoFramesToSpare", "LL", 248, "Left", true},
                                           Dodge{"LeftLastFrame", "LL", 250, "Left", true},
                                           Dodge{"LeftOneFrameLate", "LL", 251, "Left", false},
                                           Dodge{"LeftLate", "LL", 260, "Left", false},
                                           Dodge{"LeftNoSteer", "LL", -1, "Left", false},
                                           Dodge{"RightLastFrame", "RR", 250, "Right", true},
                                           Dodge{"RightOneFrameLate", "RR", 251, "Right", false},
                                           Dodge{"LeftIntoTheBlock", "LR", 120, "Left", false}),
                         [](const ::testing::TestParamInfo<Dodge>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lw::testing
