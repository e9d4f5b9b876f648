#include "backends/sdl/window_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lw::sdl {
namespace {

std::vector<std::uint8_t> Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                 std::uint8_t a) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = a;
  }
  return pixels;
}

struct SizeCase {
  int width, height, maxSide;
  int expectedWidth, expectedHeight;
};

class IconSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(IconSize, ShrinksByAWholeFactorUntilItFits) {
  const SizeCase& c = GetParam();
  const IconPixels icon = ShrinkIcon(Filled(c.width, c.height, 10, 20, 30, 255), c.width, c.height, c.maxSide);
  EXPECT_EQ(icon.width, c.expectedWidth);
  EXPECT_EQ(icon.height, c.expectedHeight);
  ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(c.expectedWidth * c.expectedHeight * 4));
  // A flat picture stays the same colour however it is shrunk.
  EXPECT_EQ(icon.rgba, Filled(c.expectedWidth, c.expectedHeight, 10, 20, 30, 255));
}

INSTANTIATE_TEST_SUITE_P(WindowIcon, IconSize,
                         ::testing::Values(SizeCase{256, 256, 64, 64, 64},  // the game's own icon
                                           SizeCase{64, 64, 64, 64, 64},    // fits: as it is
                                           SizeCase{16, 8, 64, 16, 8},      // small and oblong: as it is
                                           SizeCase{200, 100, 64, 50, 25},  // factor 4, the longer side decides
                                           // factor 3: a last row and column left out
                                           SizeCase{130, 130, 64, 43, 43}));

TEST(WindowIcon, AveragesEachBlockWithItsColourWeightedByAlpha) {
  // One 2 x 2 block: an opaque red pixel beside three transparent black ones.
  std::vector<std::uint8_t> pixels = Filled(2, 2, 0, 0, 0, 0);
  pixels[0] = 255;
  pixels[3] = 255;
  const IconPixels icon = ShrinkIcon(pixels, 2, 2, 1);
  ASSERT_EQ(icon.width, 1);
  // Still red, a quarter covered; not a dark red from the transparent pixels.
  EXPECT_EQ(icon.rgba, (std::vector<std::uint8_t>{255, 0, 0, 64}));

  // Opaque pixels mix evenly: black and white make mid grey.
  const std::vector<std::uint8_t> chequer = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
  EXPECT_EQ(ShrinkIcon(chequer, 2, 2, 1).rgba, (std::vector<std::uint8_t>{128, 128, 128, 255}));
}

TEST(WindowIcon, APictureWithoutItsPixelsGivesNoIcon) {
  EXPECT_TRUE(ShrinkIcon({}, 256, 256).rgba.empty());                    // pixels already let go
  EXPECT_TRUE(ShrinkIcon(Filled(4, 4, 1, 2, 3, 4), 8, 8).rgba.empty());  // fewer bytes than its size
  EXPECT_TRUE(ShrinkIcon(Filled(4, 4, 1, 2, 3, 4), 0, 4).rgba.empty());
}

}  // namespace
}  // namespace lw::sdl
