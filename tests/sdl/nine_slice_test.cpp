#include "backends/sdl/nine_slice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lw::sdl {
namespace {

TEST(NineSlice, KeepsCornersAndStretchesTheRest) {
  const auto pieces = NineSlice(40, 40, 10, {100.f, 50.f, 400.f, 100.f}, 1.f);
  // Corners: source 10 x 10, destination 10 x 10 at the four corners of the box.
  const SlicePiece& topLeft = pieces[0];
  EXPECT_EQ(topLeft.source.w, 10.f);
  EXPECT_EQ(topLeft.destination.x, 100.f);
  EXPECT_EQ(topLeft.destination.w, 10.f);
  EXPECT_EQ(topLeft.destination.h, 10.f);
  const SlicePiece& bottomRight = pieces[8];
  EXPECT_EQ(bottomRight.source.x, 30.f);
  EXPECT_EQ(bottomRight.destination.x, 490.f);
  EXPECT_EQ(bottomRight.destination.y, 140.f);
  // The middle takes what is left of the box from the sprite's middle.
  const SlicePiece& middle = pieces[4];
  EXPECT_EQ(middle.source.w, 20.f);
  EXPECT_EQ(middle.destination.w, 380.f);
  EXPECT_EQ(middle.destination.h, 80.f);
}

TEST(NineSlice, ScalesCornersWithTheScreen) {
  const auto pieces = NineSlice(40, 40, 10, {0.f, 0.f, 400.f, 100.f}, 0.5f);
  EXPECT_EQ(pieces[0].destination.w, 5.f);
  EXPECT_EQ(pieces[0].source.w, 10.f);
}

TEST(NineSlice, ShrinksCornersOfABoxTooSmallForThem) {
  const auto pieces = NineSlice(40, 40, 10, {0.f, 0.f, 12.f, 100.f}, 1.f);
  EXPECT_EQ(pieces[0].destination.w, 6.f);
  EXPECT_EQ(pieces[0].destination.h, 6.f) << "corners shrink alike, to stay round";
  EXPECT_EQ(pieces[4].destination.w, 0.f) << "no middle left to draw";
}

TEST(NineSlice, LeavesNoGapForABorderOfHalfTheSprite) {
  // A pill: 96 x 48 with a border of 24 would have an empty middle row.
  const auto pieces = NineSlice(96, 48, 24, {0.f, 0.f, 300.f, 100.f}, 1.f);
  float covered = 0.f;
  for (int row = 0; row < 3; ++row) covered += pieces[static_cast<std::size_t>(row * 3)].destination.h;
  EXPECT_EQ(covered, 100.f);
  EXPECT_GT(pieces[3].source.h, 0.f);
}

// Boxes placed at a canvas scale that is no round number: each piece starts where its neighbour
// ends, on a whole pixel, and together they cover the box rounded to whole pixels (a row or column
// of a box too small for its middle has no pieces).
TEST(NineSlice, PiecesTileTheBoxOnWholePixels) {
  struct Case {
    Rect box;
    float cornerScale;
  };
  const std::vector<Case> cases{{{73.33f, 466.67f, 126.67f, 200.67f}, 0.6667f},
                                {{0.4f, 0.6f, 99.8f, 33.3f}, 1.5f},
                                {{10.5f, 20.5f, 7.f, 7.f}, 1.f},
                                {{216.7f, 993.3f, 133.4f, 40.1f}, 0.6667f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.x);
    const auto pieces = NineSlice(40, 40, 10, c.box, c.cornerScale);
    // The three pieces of row `line` (across) or of column `line` (down), from the near edge on.
    const auto walk = [&](int line, bool across) {
      const float nearEdge = std::round(across ? c.box.x : c.box.y);
      float at = nearEdge;
      for (int i = 0; i < 3; ++i) {
        const Rect& d = pieces[static_cast<std::size_t>(across ? line * 3 + i : i * 3 + line)].destination;
        const float start = across ? d.x : d.y;
        const float size = across ? d.w : d.h;
        if (size <= 0.f) continue;
        EXPECT_EQ(start, at) << (across ? "row " : "column ") << line << ", piece " << i;
        EXPECT_EQ(size, std::round(size));
        at = start + size;
      }
      if (at != nearEdge) {
        EXPECT_EQ(at, std::round(across ? c.box.x + c.box.w : c.box.y + c.box.h)) << line;
      }
    };
    for (int line = 0; line < 3; ++line) {
      walk(line, true);
      walk(line, false);
    }
  }
}

}  // namespace
}  // namespace lw::sdl
