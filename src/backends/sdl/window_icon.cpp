/*
 * Shrinks a picture by averaging square blocks of pixels, with the block's side chosen so that the
 * longer side fits the limit.
 */
#include "backends/sdl/window_icon.h"

#include <algorithm>
#include <cstddef>

namespace lw::sdl {

IconPixels ShrinkIcon(const std::vector<std::uint8_t>& rgba, int width, int height, int maxSide) {
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (width <= 0 || height <= 0 || maxSide <= 0 || rgba.size() < bytes) return {};
  const int longer = std::max(width, height);
  // Rounded up, so the result never exceeds maxSide: 256 at 64 gives 4, and 100 gives 2, for a
  // side of 50.
  const int factor = (longer + maxSide - 1) / maxSide;
  if (factor == 1)
    return {width, height, std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(bytes))};
  // Whole blocks only: a last row or column of pixels that makes no block is left out.
  IconPixels icon{std::max(1, width / factor), std::max(1, height / factor), {}};
  icon.rgba.resize(static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4);
  const auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * width + x) * 4; };
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      std::uint32_t weighted[3] = {0, 0, 0}, alpha = 0, count = 0;
      // The bounds matter where a side is shorter than the factor: 1000 x 10 at 64 has factor 16
      // and one row, averaged from the 10 rows there are.
      for (int dy = 0; dy < factor && y * factor + dy < height; ++dy) {
        for (int dx = 0; dx < factor && x * factor + dx < width; ++dx) {
          const std::uint8_t* p = &rgba[at(x * factor + dx, y * factor + dy)];
          // One opaque red pixel among three clear ones keeps red at 255, while alpha averages to
          // 64.
          for (int c = 0; c < 3; ++c) weighted[c] += std::uint32_t{p[c]} * p[3];
          alpha += p[3];
          ++count;
        }
      }
      std::uint8_t* out = &icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4];
      // Rounded to the nearest byte.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha : 0);
      out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
    }
  }
  return icon;
}

}  // namespace lw::sdl
