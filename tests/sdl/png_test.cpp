/*
 * Encodes small images with EncodePng and reads them back through DecodePng, a separate decoder,
 * so an error in the writer cannot cancel itself out.
 */
#include "backends/sdl/png_writer.h"

#include <gtest/gtest.h>

#include "png_decode.h"

namespace lw::testing {
namespace {

TEST(Png, EncodesTwentyFourBitRgbThatReadsBackTheSame) {
  RgbImage image;
  image.width = 7;
  image.height = 5;
  for (int i = 0; i < 7 * 5; ++i) {
    // Each channel follows its own pattern within 0 to 255, so swapped channels or shifted rows
    // would show.
    image.rgb.push_back(static_cast<std::uint8_t>(i * 7));
    image.rgb.push_back(static_cast<std::uint8_t>(255 - i));
    image.rgb.push_back(static_cast<std::uint8_t>(i % 3 * 100));
  }
  const auto bytes = sdl::EncodePng(image);
  const auto png = DecodePng(bytes);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->channels, 3) << "the file has an alpha channel or is grey";
  EXPECT_EQ(png->width, 7);
  EXPECT_EQ(png->height, 5);
  EXPECT_EQ(png->rgb, image.rgb);
}

TEST(Png, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
  RgbImage image;
  image.width = 4;
  image.height = 4;
  // A 4 x 4 image needs 4 * 4 * 3 = 48 bytes.
  image.rgb.assign(10, 0);
  EXPECT_TRUE(sdl::EncodePng(image).empty());
  EXPECT_TRUE(sdl::EncodePng(RgbImage{}).empty());
}

}  // namespace
}  // namespace lw::testing
