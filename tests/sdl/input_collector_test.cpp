/*
 * Feeds hand-made SDL events to an InputCollector and checks the InputState that each TakeFrame
 * returns. Handle takes events as they arrive, and TakeFrame hands them out frame by frame,
 * holding back whatever would hide an earlier press. Every TakeFrame call therefore moves the
 * collector on by a frame, and the tests depend on the order and number of those calls. The events
 * are plain structs filled in memory, so no window has to be opened.
 */
#include "backends/sdl/input_collector.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace lw::sdl {
namespace {

SDL_Event KeyDown(SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// x and y are window points. which names the device: the default 0 stands for an ordinary mouse,
// SDL_TOUCH_MOUSEID for the mouse events SDL makes from touches.
SDL_Event Button(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches, unlike the points that
// Button takes.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Window and drawable start at the same size, so points equal pixels unless a test sets otherwise.
// Each test gets its own collector, with nothing held over from another.
class Collector : public ::testing::Test {
 protected:
  void SetUp() override { input_.SetWindowSize(540, 960, 540, 960); }
  InputCollector input_;
};

// The repeat must be dropped, not queued: a second Left that counted would turn up in the second
// frame, which has to be empty.
TEST_F(Collector, HandsEachKeyToOneFrame) {
  input_.Handle(KeyDown(SDLK_LEFT));
  input_.Handle(KeyDown(SDLK_RIGHT));
  input_.Handle(KeyDown(SDLK_LEFT, /*repeat=*/true));
  input_.Handle(KeyDown(SDLK_a));
  const InputState first = input_.TakeFrame();
  EXPECT_EQ(first.keysDown, (std::vector<Key>{Key::Left, Key::Right}));
  EXPECT_TRUE(input_.TakeFrame().keysDown.empty());
}

// Return and keypad Enter both become Key::Enter, so the second one waits for the next frame. P
// and Escape wait behind it although the first frame had room for them, which keeps the keys in
// the order they were pressed.
TEST_F(Collector, ReadsTheKeysOfTheScreens) {
  for (SDL_Keycode code : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_p, SDLK_ESCAPE}) input_.Handle(KeyDown(code));
  EXPECT_EQ(input_.TakeFrame().keysDown, (std::vector<Key>{Key::Enter}));
  EXPECT_EQ(input_.TakeFrame().keysDown, (std::vector<Key>{Key::Enter, Key::P, Key::Escape}));
}

TEST_F(Collector, SpreadsTwoTapsOfOneKeyOverTwoFrames) {
  input_.Handle(KeyDown(SDLK_LEFT));
  input_.Handle(KeyDown(SDLK_LEFT));
  EXPECT_EQ(input_.TakeFrame().keysDown, (std::vector<Key>{Key::Left}));
  EXPECT_EQ(input_.TakeFrame().keysDown, (std::vector<Key>{Key::Left}));
  EXPECT_TRUE(input_.TakeFrame().keysDown.empty());
}

TEST_F(Collector, AClickBetweenTwoFramesIsSeenInTwoFrames) {
  input_.Handle(Button(true, 100, 200));
  input_.Handle(Button(false, 100, 200));
  const InputState down = input_.TakeFrame();
  EXPECT_TRUE(down.pointerDown);
  EXPECT_TRUE(down.pointerHeld);
  EXPECT_FALSE(down.pointerUp);
  EXPECT_EQ(down.pointerX, 100.f);
  EXPECT_EQ(down.pointerY, 200.f);
  const InputState up = input_.TakeFrame();
  EXPECT_FALSE(up.pointerDown);
  EXPECT_FALSE(up.pointerHeld);
  EXPECT_TRUE(up.pointerUp);
  const InputState after = input_.TakeFrame();
  EXPECT_FALSE(after.pointerDown || after.pointerUp || after.pointerHeld);
}

// The first TakeFrame uses up the press itself; the frames after it, with no new events, must
// report held without down.
TEST_F(Collector, KeepsTheButtonHeldBetweenItsEdges) {
  input_.Handle(Button(true, 10, 10));
  input_.TakeFrame();
  for (int i = 0; i < 3; ++i) {
    const InputState held = input_.TakeFrame();
    EXPECT_TRUE(held.pointerHeld);
    EXPECT_FALSE(held.pointerDown);
  }
}

// The drawable is twice the window on each axis, so the point 100, 200 becomes the pixel 200, 400.
TEST_F(Collector, ScalesWindowPointsToDrawablePixels) {
  input_.SetWindowSize(540, 960, 1080, 1920);
  input_.Handle(Button(true, 100, 200));
  const InputState in = input_.TakeFrame();
  EXPECT_EQ(in.pointerX, 200.f);
  EXPECT_EQ(in.pointerY, 400.f);
}

TEST_F(Collector, IgnoresMiceMadeUpFromTouches) {
  input_.Handle(Button(true, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input_.TakeFrame().pointerDown);
}

// On the 540 x 960 drawable, 0.25 across gives 135 and 0.5 down gives 480. The ids 77 and 78 only
// have to stay distinct in the result.
TEST_F(Collector, GivesTouchesTheirPhasesAndMakesTheFirstThePointer) {
  input_.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  input_.Handle(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
  const InputState began = input_.TakeFrame();
  ASSERT_EQ(began.touches.size(), 2u);
  EXPECT_EQ(began.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(began.touches[0].x, 135.f);
  EXPECT_EQ(began.touches[0].y, 480.f);
  EXPECT_NE(began.touches[0].id, began.touches[1].id);
  EXPECT_TRUE(began.pointerDown) << "the first finger presses buttons";
  EXPECT_EQ(began.pointerX, 135.f);

  input_.Handle(Finger(SDL_FINGERMOTION, 78, 0.8f, 0.5f));
  const InputState moved = input_.TakeFrame();
  // The first finger sent no event since the last frame, so it is still listed, as Stationary.
  EXPECT_EQ(moved.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(moved.touches[1].phase, TouchPhase::Moved);
  EXPECT_FALSE(moved.pointerDown || moved.pointerUp) << "the second finger is not the pointer";

  input_.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  const InputState ended = input_.TakeFrame();
  EXPECT_EQ(ended.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(ended.pointerUp);
  // With the ended finger gone, index 0 is now the second one, and its earlier Moved does not
  // carry over into a frame without motion.
  const InputState rest = input_.TakeFrame();
  ASSERT_EQ(rest.touches.size(), 1u) << "an ended touch is reported once";
  EXPECT_EQ(rest.touches[0].phase, TouchPhase::Stationary);
}

// The release is held back a frame; if both events were merged into one, the touch would end
// without ever being seen to begin.
TEST_F(Collector, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
  input_.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  input_.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  const InputState first = input_.TakeFrame();
  ASSERT_EQ(first.touches.size(), 1u);
  EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
  const InputState second = input_.TakeFrame();
  ASSERT_EQ(second.touches.size(), 1u);
  EXPECT_EQ(second.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(second.pointerUp);
  EXPECT_TRUE(input_.TakeFrame().touches.empty());
}

// No button-up event is sent here: Reset itself has to produce the release, reported once in the
// next frame, so that whatever saw the press also sees it end.
TEST_F(Collector, ReleasesWhatWasHeldWhenReset) {
  input_.Handle(Button(true, 10, 10));
  input_.TakeFrame();
  input_.Reset();
  EXPECT_TRUE(input_.TakeFrame().pointerUp);
  EXPECT_FALSE(input_.TakeFrame().pointerHeld);
}

}  // namespace
}  // namespace lw::sdl
