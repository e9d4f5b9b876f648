/*
 * Feeds refresh durations to a fresh FramePacer and checks how many game frames it asks for in
 * return. The game runs 120 frames a second, so time short of 1/120 s is carried to the next call,
 * unless a stall or Forget drops it.
 */
#include "backends/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace lw::sdl {
namespace {

struct RefreshCase {
  double hz;
  int refreshes;
  int expectedFrames;  // over those refreshes
  int mostPerRefresh;
};

class Pacing : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(Pacing, RunsTheFramesRealTimeAsksAtAnyRefreshRate) {
  const RefreshCase& c = GetParam();
  FramePacer pacer;
  int total = 0, most = 0;
  for (int i = 0; i < c.refreshes; ++i) {
    const int n = pacer.FramesFor(1.0 / c.hz);
    total += n;
    most = std::max(most, n);
  }
  // One frame of slack, since adding up rounded fractions can leave the last frame just short of
  // due.
  EXPECT_NEAR(total, c.expectedFrames, 1) << c.hz << " Hz";
  EXPECT_EQ(most, c.mostPerRefresh) << c.hz << " Hz";
}

// At 30 Hz a refresh owes 120 / 30 = 4 frames; at 240 Hz only every second one owes a frame.
INSTANTIATE_TEST_SUITE_P(FramePacer, Pacing,
                         ::testing::Values(RefreshCase{60.0, 60, 120, 2}, RefreshCase{120.0, 120, 120, 1},
                                           RefreshCase{144.0, 144, 120, 1}, RefreshCase{30.0, 30, 120, 4},
                                           RefreshCase{240.0, 240, 120, 1}));

TEST(FramePacer, AStallRunsAFewFramesAndIsThenForgotten) {
  FramePacer pacer;
  EXPECT_EQ(pacer.FramesFor(2.0), FramePacer::kMaxFramesPerRefresh);
  // Nothing of the two seconds is still owed.
  EXPECT_EQ(pacer.FramesFor(1.0 / 120.0), 1);
}

// Added together, 4 ms and 5 ms exceed the 8.33 ms of a frame, so a 1 here would betray the kept
// time.
TEST(FramePacer, OwesNothingForTimeForgotten) {
  FramePacer pacer;
  EXPECT_EQ(pacer.FramesFor(0.004), 0);
  pacer.Forget();
  EXPECT_EQ(pacer.FramesFor(0.005), 0) << "the 4 ms before the pause were carried over";
}

}  // namespace
}  // namespace lw::sdl
