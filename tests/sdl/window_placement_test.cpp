// Where the window opens, worked out for the displays players have: a laptop's short screen under a
// window manager, a tall one, a large one, a high-density one, two side by side.
#include "backends/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace lw::sdl {
void PrintTo(const Box& b, std::ostream* os) { *os << b.w << "x" << b.h << " at " << b.x << "," << b.y; }

namespace {

constexpr Frame kNoFrame{};
constexpr Frame kTitleBar{20, 1, 5, 1};

TEST(WindowPlacement, TheLargestPortraitThatFitsWithItsFrame) {
  struct Case {
    const char* name;
    Box usable;
    Frame frame;
    float density;
    Box expected;
  };
  for (const Case& c : {
           Case{"a laptop under a window manager", {0, 0, 1366, 768}, kTitleBar, 1.f, {474, 20, 417, 743}},
           Case{"a panel above, none around", {0, 24, 1920, 1056}, kNoFrame, 1.f, {663, 24, 594, 1056}},
           Case{"a tall screen: the width limits", {0, 0, 720, 1280}, kNoFrame, 1.f, {0, 0, 720, 1280}},
           Case{"a large screen", {0, 0, 3840, 2160}, kNoFrame, 1.f, {1312, 0, 1215, 2160}},
           Case{"a second display to the right", {1920, 0, 1080, 1920}, kTitleBar, 1.f, {1927, 20, 1065, 1895}},
           // Smaller than the minimum: all of its height, for there is no more.
           Case{"a tiny screen", {0, 0, 320, 400}, kNoFrame, 1.f, {47, 0, 225, 400}},
       }) {
    SCOPED_TRACE(c.name);
    const Box got = FitPortrait(c.usable, c.frame, c.density);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(WindowPlacement, TheMinimumGrowsWithDensityAndNeverPassesTheDisplay) {
  EXPECT_EQ(MinimumSize({0, 0, 1920, 1080}, kNoFrame, 1.f), (Box{0, 0, kMinimumWidth, kMinimumHeight}));
  EXPECT_EQ(MinimumSize({0, 0, 3840, 2160}, kNoFrame, 2.f), (Box{0, 0, 720, 1280}));
  // Too tall for a 1080-high display at density 2: the largest 9:16 that fits instead.
  EXPECT_EQ(MinimumSize({0, 0, 1920, 1080}, kTitleBar, 2.f), (Box{0, 0, 593, 1055}));
  // A display that reports nonsense counts as an ordinary one.
  EXPECT_EQ(MinimumSize({0, 0, 1920, 1080}, kNoFrame, 0.f), (Box{0, 0, kMinimumWidth, kMinimumHeight}));
}

TEST(WindowPlacement, ASavedWindowIsRestoredOnlyWhereItCanBeReached) {
  const std::vector<Box> two{{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
  struct Case {
    const char* name;
    Box saved;
    Box expected;
  };
  const Box fitted = FitPortrait(two[0], kTitleBar, 1.f);
  for (const Case& c : {
           Case{"on the first display", {100, 40, 400, 700}, {100, 40, 400, 700}},
           Case{"on the second display", {2000, 100, 500, 889}, {2000, 100, 500, 889}},
           Case{"off every display", {5000, 3000, 400, 700}, fitted},
           Case{"its title bar above the top", {100, 5, 400, 700}, fitted},
           Case{"mostly beyond the left edge", {-350, 40, 400, 700}, fitted},
           // Reachable, but once larger than its display: kept to what fits there.
           Case{"taller than its display", {100, 30, 600, 1067}, {100, 30, 600, 743}},
           Case{"smaller than the minimum", {100, 40, 90, 160}, {100, 40, kMinimumWidth, kMinimumHeight}},
       }) {
    SCOPED_TRACE(c.name);
    const Box got = ChooseWindow(SavedPlacement{c.saved, false}, two, 0, kTitleBar, 1.f);
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_EQ(ChooseWindow(std::nullopt, two, 1, kTitleBar, 1.f), FitPortrait(two[1], kTitleBar, 1.f));
}

}  // namespace
}  // namespace lw::sdl
