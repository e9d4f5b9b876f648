// The one pointer that the mouse and the fingers share, and the gamepad presses the queue hands
// out: the rules the window and the page both rely on, fed as the page feeds them.
#include "platform/input_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace lw {
namespace {

// The mouse and a finger each press while the other holds the pointer, and in both orders the
// later one is refused until the holder lets go.
TEST(InputQueue, AFingerOnThePointerKeepsTheMouseWaitingAndTheOtherWayRound) {
  InputQueue q;
  q.FingerDown(41, 10.f, 20.f);
  EXPECT_FALSE(q.MouseButton(true, 300.f, 400.f)) << "the finger owns the pointer";
  EXPECT_TRUE(q.TakeFrame().pointerDown);
  EXPECT_TRUE(q.FingerUp(41, 12.f, 22.f));
  const InputState lifted = q.TakeFrame();
  EXPECT_TRUE(lifted.pointerUp);
  // The frame carries the place where the finger was lifted, 12, and not the 10 where it came
  // down.
  EXPECT_EQ(lifted.pointerX, 12.f);

  EXPECT_TRUE(q.MouseButton(true, 300.f, 400.f)) << "free again once the finger is lifted";
  // No TakeFrame comes between the mouse press and this finger, so both land in one frame; the
  // finger's 50 must not replace the mouse's 300.
  q.FingerDown(42, 50.f, 60.f);
  const InputState pressed = q.TakeFrame();
  EXPECT_TRUE(pressed.pointerDown);
  EXPECT_EQ(pressed.pointerX, 300.f) << "a finger that comes while the button is held is no pointer";
  ASSERT_EQ(pressed.touches.size(), 1u);
  EXPECT_EQ(pressed.touches[0].phase, TouchPhase::Began) << "it is still a touch";
  EXPECT_TRUE(q.FingerUp(42, 50.f, 60.f));
  EXPECT_FALSE(q.TakeFrame().pointerUp) << "lifting it does not release the mouse's press";
}

TEST(InputQueue, AnswersFalseForWhatChangesNothing) {
  InputQueue q;
  EXPECT_FALSE(q.MouseButton(false, 0.f, 0.f)) << "up while already up";
  EXPECT_FALSE(q.FingerMoved(7, 1.f, 1.f)) << "no such finger";
  EXPECT_FALSE(q.FingerUp(7, 1.f, 1.f));
  q.FingerDown(7, 1.f, 1.f);
  EXPECT_TRUE(q.FingerUp(7, 1.f, 1.f));
  EXPECT_FALSE(q.FingerUp(7, 1.f, 1.f)) << "an ended finger ends once";
}

TEST(InputQueue, HandsGamepadPressesOneOfAKindPerFrameAndForgetsThemOnReset) {
  InputQueue q;
  q.PadDown(PadButton::A);
  q.PadDown(PadButton::DpadLeft);
  q.PadDown(PadButton::A);
  // A frame lists a button once at most, so the second A waits: A and DpadLeft go out first, then
  // the remaining A alone.
  EXPECT_EQ(q.TakeFrame().padDown, (std::vector<PadButton>{PadButton::A, PadButton::DpadLeft}));
  EXPECT_EQ(q.TakeFrame().padDown, (std::vector<PadButton>{PadButton::A}));
  q.PadDown(PadButton::Start);
  // Start is still queued here because no frame has taken it.
  q.Reset();
  EXPECT_TRUE(q.TakeFrame().padDown.empty());
}

}  // namespace
}  // namespace lw
