/*
 * Checks, case by case, that ProportionalBox gives the largest rectangle of the sprite's
 * proportions that fits the box, centred in it, and the box itself when a sprite side is zero.
 */
#include "backends/sdl/proportional_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace lw::sdl {
namespace {

TEST(ProportionalBox, FillsOneSideOfTheBoxAndCentresOnTheOther) {
  struct Case {
    const char* what;
    int spriteWidth, spriteHeight;
    Rect box, expected;
  };
  // In the first case the scale is the smaller of 100 / 200 and 300 / 100, so 0.5: the result is
  // 100 x 50, and y is 20 + (300 - 50) / 2 = 145.
  const std::vector<Case> cases{
      {"wide sprite, tall box: full width, centred down",
       200,
       100,
       {10.f, 20.f, 100.f, 300.f},
       {10.f, 145.f, 100.f, 50.f}},
      {"tall sprite, wide box: full height, centred across",
       50,
       100,
       {0.f, 0.f, 400.f, 200.f},
       {150.f, 0.f, 100.f, 200.f}},
      {"same proportions: the box itself", 30, 60, {5.f, 7.f, 60.f, 120.f}, {5.f, 7.f, 60.f, 120.f}},
      {"a small sprite grows to the box", 4, 2, {0.f, 0.f, 100.f, 100.f}, {0.f, 25.f, 100.f, 50.f}},
      {"no width: nothing to keep, the box", 0, 10, {1.f, 2.f, 30.f, 40.f}, {1.f, 2.f, 30.f, 40.f}},
      {"no height: nothing to keep, the box", 10, 0, {1.f, 2.f, 30.f, 40.f}, {1.f, 2.f, 30.f, 40.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r = ProportionalBox(c.spriteWidth, c.spriteHeight, c.box);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
  }
}

}  // namespace
}  // namespace lw::sdl
