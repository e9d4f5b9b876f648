// Steering: the screen split at half its width in whole pixels, the methods (a lifted touch, a
// click, an arrow key, and all of them with the gamepad on the desktop), and steering on only from the start of a run
// to the menu.
#include <gtest/gtest.h>

#include <optional>

#include "road/road_world.h"

namespace lw::testing {
namespace {

class Steering : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.Wake();
    w_.Frames(1);
    w_.game->SetState<GamePlayState>();  // no "Road": nothing on the road
  }
  // Which cars have left their starting lane a moment after the input.
  std::pair<bool, bool> Moved(const InputState& input) {
    w_.Frames(1, input);
    w_.Seconds(0.05);
    return {w_.red->gameObject().position().x != Constants::kLeftOuterLane,
            w_.blue->gameObject().position().x != Constants::kRightOuterLane};
  }
  static InputState Lifted(int width, std::vector<float> xs, TouchPhase phase = TouchPhase::Ended) {
    InputState in;
    in.screenWidth = width;
    int id = 0;
    for (float x : xs) in.touches.push_back({id++, phase, x, 900.f});
    return in;
  }
  RoadWorld w_{{.cars = true}};
};

struct SplitCase {
  int width;
  float x;
  bool left;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << "x " << c.x << " of " << c.width; }

class TouchSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TouchSplit, BelowHalfTheWidthSteersTheLeftCar) {
  const SplitCase& c = GetParam();
  RoadWorld w({.cars = true});
  w.input->inputType = InputMethod::TouchInput;
  w.Wake();
  w.Frames(1);
  w.game->SetState<GamePlayState>();
  InputState in;
  in.screenWidth = c.width;
  in.touches.push_back({0, TouchPhase::Ended, c.x, 900.f});
  w.Frames(1, in);
  w.Seconds(0.05);
  EXPECT_EQ(w.red->gameObject().position().x != Constants::kLeftOuterLane, c.left);
  EXPECT_EQ(w.blue->gameObject().position().x != Constants::kRightOuterLane, !c.left);
}

// The 1081 rows pin the whole-pixel split: 1081 / 2 is 540, so x = 540 belongs to the right car,
// whereas a fractional half of 540.5 would give it to the left one. The last two rows are the
// outermost pixels of the screen.
INSTANTIATE_TEST_SUITE_P(EvenAndOddWidths, TouchSplit,
                         ::testing::Values(SplitCase{1080, 539.9f, true}, SplitCase{1080, 540.f, false},
                                           SplitCase{1081, 539.9f, true}, SplitCase{1081, 540.f, false},
                                           SplitCase{1080, 0.f, true}, SplitCase{1080, 1079.f, false}));

TEST_F(Steering, TwoFingersLiftedInOneFrameMoveBothCars) {
  w_.input->inputType = InputMethod::TouchInput;
  EXPECT_EQ(Moved(Lifted(1080, {200.f, 900.f})), std::make_pair(true, true));
}

TEST_F(Steering, AFingerStillOnTheScreenDoesNothing) {
  w_.input->inputType = InputMethod::TouchInput;
  for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Canceled})
    EXPECT_EQ(Moved(Lifted(1080, {200.f, 900.f}, phase)), std::make_pair(false, false));
}

// The finger-down method: a finger steers as it comes down, never as it moves, rests or lifts;
// each half its own car, and a car once a frame however many fingers came down on its half.
TEST_F(Steering, AFingerComingDownSteersAtOnceAndNothingElseDoes) {
  w_.input->inputType = InputMethod::FingerDownInput;
  // Two fingers down on the left half in one frame: the left car changes lane once, not twice
  // (which would put it back where it was).
  EXPECT_EQ(Moved(Lifted(1080, {100.f, 300.f}, TouchPhase::Began)), std::make_pair(true, false));
  struct Case {
    const char* name;
    std::vector<float> xs;
    TouchPhase phase;
    std::pair<bool, bool> moved;
  };
  for (const Case& c : {Case{"one finger down on the left", {200.f}, TouchPhase::Began, {true, false}},
                        Case{"two fingers down, one each half", {200.f, 900.f}, TouchPhase::Began, {true, true}},
                        Case{"a finger lifted", {200.f, 900.f}, TouchPhase::Ended, {false, false}},
                        Case{"a finger moving", {200.f, 900.f}, TouchPhase::Moved, {false, false}},
                        Case{"a finger resting", {200.f, 900.f}, TouchPhase::Stationary, {false, false}}}) {
    SCOPED_TRACE(c.name);
    RoadWorld w({.cars = true});
    w.input->inputType = InputMethod::FingerDownInput;
    w.Wake();
    w.Frames(1);
    w.game->SetState<GamePlayState>();
    w.Frames(1, Lifted(1080, c.xs, c.phase));
    w.Seconds(0.05);
    EXPECT_EQ(std::make_pair(w.red->gameObject().position().x != Constants::kLeftOuterLane,
                             w.blue->gameObject().position().x != Constants::kRightOuterLane),
              c.moved);
  }
}

TEST_F(Steering, AClickSteersTheCarOfItsHalfOnlyWhenTheButtonGoesDown) {
  w_.input->inputType = InputMethod::MouseInput;
  InputState held;
  held.pointerHeld = true;
  held.pointerX = 100.f;
  EXPECT_EQ(Moved(held), std::make_pair(false, false));
  InputState click = held;
  click.pointerDown = true;
  click.pointerX = 800.f;
  EXPECT_EQ(Moved(click), std::make_pair(false, true));
}

TEST_F(Steering, MouseReadingIgnoresTouchesAndKeys) {
  w_.input->inputType = InputMethod::MouseInput;
  InputState in = Lifted(1080, {200.f});
  in.keysDown.push_back(Key::Left);
  EXPECT_EQ(Moved(in), std::make_pair(false, false));
}

struct KeyCase {
  std::vector<Key> keys;
  bool left;
  bool right;
};

class ArrowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ArrowKeys, OneCarPerFrameAndTheLeftWins) {
  RoadWorld w({.cars = true});
  w.input->inputType = InputMethod::KeyboardInput;
  w.Wake();
  w.Frames(1);
  w.game->SetState<GamePlayState>();
  InputState in;
  in.keysDown = GetParam().keys;
  in.pointerDown = true;  // a click is not read by the keyboard method
  w.Frames(1, in);
  w.Seconds(0.05);
  EXPECT_EQ(w.red->gameObject().position().x != Constants::kLeftOuterLane, GetParam().left);
  EXPECT_EQ(w.blue->gameObject().position().x != Constants::kRightOuterLane, GetParam().right);
}

// The third row lists Right before Left and still expects only the left car, so the order of
// keysDown must not decide which one wins.
INSTANTIATE_TEST_SUITE_P(Keys, ArrowKeys,
                         ::testing::Values(KeyCase{{Key::Left}, true, false}, KeyCase{{Key::Right}, false, true},
                                           KeyCase{{Key::Right, Key::Left}, true, false},
                                           KeyCase{{Key::Space, Key::Escape}, false, false}));

struct DesktopCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<PadButton> pad;
  // Empty means no click at all, which a plain number could not express because 0 is a valid
  // position.
  std::optional<float> clickX;
  std::vector<float> lifted;
  bool left;
  bool right;
};

void PrintTo(const DesktopCase& c, std::ostream* out) { *out << c.name; }

class DesktopMethod : public ::testing::TestWithParam<DesktopCase> {};

// Keys, mouse and gamepad at once; two steering buttons of one car in one frame still move it
// once (twice would bring it back to the lane it left).
TEST_P(DesktopMethod, ReadsKeysMouseAndGamepadTogether) {
  const DesktopCase& c = GetParam();
  RoadWorld w({.cars = true});
  w.input->inputType = InputMethod::DesktopInput;
  w.Wake();
  w.Frames(1);
  w.game->SetState<GamePlayState>();
  InputState in;
  in.keysDown = c.keys;
  in.padDown = c.pad;
  if (c.clickX) {
    in.pointerDown = in.pointerHeld = true;
    in.pointerX = *c.clickX;
    in.pointerY = 900.f;
  }
  for (float x : c.lifted) in.touches.push_back({0, TouchPhase::Ended, x, 900.f});
  w.Frames(1, in);
  w.Seconds(0.05);
  EXPECT_EQ(w.red->gameObject().position().x != Constants::kLeftOuterLane, c.left);
  EXPECT_EQ(w.blue->gameObject().position().x != Constants::kRightOuterLane, c.right);
}

// Unlike the keyboard method, which moves one car per frame, this one may move both: an arrow for
// the left car and a click at 800 for the right one count together, and so do the two shoulders.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DesktopMethod,
    ::testing::Values(
        DesktopCase{"LeftArrow", {Key::Left}, {}, {}, {}, true, false},
        DesktopCase{"ClickRightHalf", {}, {}, 800.f, {}, false, true},
        DesktopCase{"ArrowAndClickTogether", {Key::Left}, {}, 800.f, {}, true, true},
        DesktopCase{"LeftShoulder", {}, {PadButton::LeftShoulder}, {}, {}, true, false},
        DesktopCase{"DpadRight", {}, {PadButton::DpadRight}, {}, {}, false, true},
        DesktopCase{"ShoulderAndDpadOfOneCar", {}, {PadButton::LeftShoulder, PadButton::DpadLeft}, {}, {}, true, false},
        DesktopCase{"BothShoulders", {}, {PadButton::LeftShoulder, PadButton::RightShoulder}, {}, {}, true, true},
        DesktopCase{"ScreenButtonsDoNotSteer",
                    {Key::Enter, Key::Escape, Key::P},
                    {PadButton::A, PadButton::B, PadButton::Start, PadButton::Back},
                    {},
                    {},
                    false,
                    false},
        // Touches reach the desktop method as its pointer (the window makes the
        // first finger the pointer), not as touches of their own.
        DesktopCase{"ALiftedTouchAlone", {}, {}, {}, {200.f}, false, false}));

TEST_F(Steering, TheSingleMethodsLeaveTheGamepadAlone) {
  InputState in;
  in.padDown = {PadButton::LeftShoulder, PadButton::DpadRight};
  for (InputMethod method : {InputMethod::KeyboardInput, InputMethod::MouseInput, InputMethod::TouchInput}) {
    w_.input->inputType = method;
    EXPECT_EQ(Moved(in), std::make_pair(false, false)) << static_cast<int>(method);
  }
}

TEST_F(Steering, AnUnknownMethodReadsNothing) {
  w_.input->inputType = static_cast<InputMethod>(7);
  InputState in = Lifted(1080, {200.f, 900.f});
  in.keysDown = {Key::Left, Key::Right};
  in.pointerDown = true;
  EXPECT_EQ(Moved(in), std::make_pair(false, false));
}

TEST_F(Steering, StillOnDuringGameOverAndOffInTheMenu) {
  w_.input->inputType = InputMethod::TouchInput;
  w_.game->SetState<GameOverState>();
  EXPECT_EQ(Moved(Lifted(1080, {100.f})), std::make_pair(true, false));
  w_.Seconds(2);
  w_.game->SetState<MenuState>();
  EXPECT_FALSE(w_.input->isActive);
  const float x = w_.red->gameObject().position().x;
  w_.Frames(1, Lifted(1080, {100.f, 1000.f}));
  w_.Seconds(0.3);
  EXPECT_EQ(w_.red->gameObject().position().x, x);
  EXPECT_EQ(w_.blue->gameObject().position().x, Constants::kRightOuterLane);
}

}  // namespace
}  // namespace lw::testing
