/*
 * Builds SDL events by hand, passes them to an InputCollector and checks the InputState that each
 * TakeFrame returns. Handle queues or records what happened, and TakeFrame hands out one game
 * frame's worth, so the number and order of these calls matter. Presses and releases that arrive
 * too close together are spread over successive frames instead of being merged or lost. No window
 * or device is involved.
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

// The default `which` stands for a real mouse; SDL_TOUCH_MOUSEID marks the clicks SDL makes up
// from touches.
SDL_Event Button(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Finger positions are fractions of the window, from 0 to 1, not pixels as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class Collector : public ::testing::Test {
 protected:
  // Window and drawable have the same size here, so mouse positions come out unchanged unless a
  // test sets another size.
  void SetUp() override { input.SetWindowSize(540, 960, 540, 960); }
  InputCollector input;
};

// The auto-repeated Left and the unmapped A key add nothing: two keys come out of four events.
TEST_F(Collector, HandsEachKeyToOneFrame) {
  input.Handle(KeyDown(SDLK_LEFT));
  input.Handle(KeyDown(SDLK_RIGHT));
  input.Handle(KeyDown(SDLK_LEFT, /*repeat=*/true));
  input.Handle(KeyDown(SDLK_a));
  const InputState first = input.TakeFrame();
  EXPECT_EQ(first.keysDown, (std::vector<Key>{Key::Left, Key::Right}));
  EXPECT_TRUE(input.TakeFrame().keysDown.empty());
}

// Return and keypad Enter are both Key::Enter, so the second one opens a new frame, and P and
// Escape stay behind it in order.
TEST_F(Collector, ReadsTheKeysOfTheScreens) {
  for (SDL_Keycode code : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_p, SDLK_ESCAPE}) input.Handle(KeyDown(code));
  EXPECT_EQ(input.TakeFrame().keysDown, (std::vector<Key>{Key::Enter}));
  EXPECT_EQ(input.TakeFrame().keysDown, (std::vector<Key>{Key::Enter, Key::P, Key::Escape}));
}

TEST_F(Collector, SpreadsTwoTapsOfOneKeyOverTwoFrames) {
  input.Handle(KeyDown(SDLK_LEFT));
  input.Handle(KeyDown(SDLK_LEFT));
  EXPECT_EQ(input.TakeFrame().keysDown, (std::vector<Key>{Key::Left}));
  EXPECT_EQ(input.TakeFrame().keysDown, (std::vector<Key>{Key::Left}));
  EXPECT_TRUE(input.TakeFrame().keysDown.empty());
}

// Handing out both edges at once would hide the held state, so the release is kept back for the
// second frame.
TEST_F(Collector, AClickBetweenTwoFramesIsSeenInTwoFrames) {
  input.Handle(Button(true, 100, 200));
  input.Handle(Button(false, 100, 200));
  const InputState down = input.TakeFrame();
  EXPECT_TRUE(down.pointerDown);
  EXPECT_TRUE(down.pointerHeld);
  EXPECT_FALSE(down.pointerUp);
  EXPECT_EQ(down.pointerX, 100.f);
  EXPECT_EQ(down.pointerY, 200.f);
  const InputState up = input.TakeFrame();
  EXPECT_FALSE(up.pointerDown);
  EXPECT_FALSE(up.pointerHeld);
  EXPECT_TRUE(up.pointerUp);
  const InputState after = input.TakeFrame();
  EXPECT_FALSE(after.pointerDown || after.pointerUp || after.pointerHeld);
}

TEST_F(Collector, KeepsTheButtonHeldBetweenItsEdges) {
  input.Handle(Button(true, 10, 10));
  // Takes the frame with the press edge, leaving only the held state for the loop.
  input.TakeFrame();
  for (int i = 0; i < 3; ++i) {
    const InputState held = input.TakeFrame();
    EXPECT_TRUE(held.pointerHeld);
    EXPECT_FALSE(held.pointerDown);
  }
}

TEST_F(Collector, ScalesWindowPointsToDrawablePixels) {
  // Twice as many pixels as points on each axis, as on a high-density display: 100 becomes 200 and
  // 200 becomes 400.
  input.SetWindowSize(540, 960, 1080, 1920);
  input.Handle(Button(true, 100, 200));
  const InputState in = input.TakeFrame();
  EXPECT_EQ(in.pointerX, 200.f);
  EXPECT_EQ(in.pointerY, 400.f);
}

// SDL can report one touch both as a finger and as a mouse click; taking both would press twice.
TEST_F(Collector, IgnoresMiceMadeUpFromTouches) {
  input.Handle(Button(true, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.TakeFrame().pointerDown);
}

TEST_F(Collector, GivesTouchesTheirPhasesAndMakesTheFirstThePointer) {
  input.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  input.Handle(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
  const InputState began = input.TakeFrame();
  ASSERT_EQ(began.touches.size(), 2u);
  EXPECT_EQ(began.touches[0].phase, TouchPhase::Began);
  // 0.25 of 540 is 135, and 0.5 of 960 is 480.
  EXPECT_EQ(began.touches[0].x, 135.f);
  EXPECT_EQ(began.touches[0].y, 480.f);
  EXPECT_NE(began.touches[0].id, began.touches[1].id);
  EXPECT_TRUE(began.pointerDown) << "the first finger presses buttons";
  EXPECT_EQ(began.pointerX, 135.f);

  // Only the second finger moves, so the first must be reported as resting and the pointer must
  // show no edge.
  input.Handle(Finger(SDL_FINGERMOTION, 78, 0.8f, 0.5f));
  const InputState moved = input.TakeFrame();
  EXPECT_EQ(moved.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(moved.touches[1].phase, TouchPhase::Moved);
  EXPECT_FALSE(moved.pointerDown || moved.pointerUp) << "the second finger is not the pointer";

  input.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  const InputState ended = input.TakeFrame();
  EXPECT_EQ(ended.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(ended.pointerUp);
  // The finger that stayed down is the one left, and it counts as resting again because nothing
  // moved since its last motion was taken.
  const InputState rest = input.TakeFrame();
  ASSERT_EQ(rest.touches.size(), 1u) << "an ended touch is reported once";
  EXPECT_EQ(rest.touches[0].phase, TouchPhase::Stationary);
}

// The touch counterpart of a quick click: the end is held back a frame, and the pointer's release
// comes with it.
TEST_F(Collector, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
  input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  input.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  const InputState first = input.TakeFrame();
  ASSERT_EQ(first.touches.size(), 1u);
  EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
  const InputState second = input.TakeFrame();
  ASSERT_EQ(second.touches.size(), 1u);
  EXPECT_EQ(second.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(second.pointerUp);
  EXPECT_TRUE(input.TakeFrame().touches.empty());
}

TEST_F(Collector, ReleasesWhatWasHeldWhenReset) {
  input.Handle(Button(true, 10, 10));
  // The press has already been handed out, so Reset owes the game a release; otherwise the button
  // would seem stuck down.
  input.TakeFrame();
  input.Reset();
  EXPECT_TRUE(input.TakeFrame().pointerUp);
  EXPECT_FALSE(input.TakeFrame().pointerHeld);
}

}  // namespace
}  // namespace lw::sdl
