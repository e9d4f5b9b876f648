#include "backends/sdl/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace lw::sdl {

std::array<SlicePiece, 9> NineSlice(int spriteWidth, int spriteHeight, int border, const Rect& d, float cornerScale) {
  const float sw = static_cast<float>(spriteWidth);
  const float sh = static_cast<float>(spriteHeight);
  // The middle keeps at least a pixel or two to stretch, or a border of half the sprite (a
  // pill) would leave a gap across the middle of the box.
  const int most = (std::min(spriteWidth, spriteHeight) - 1) / 2;
  const float b = static_cast<float>(std::clamp(border, 0, std::max(most, 0)));
  float corner = b * cornerScale;
  // Keep corners round: shrink both axes by the same factor when the box is small.
  const float room = std::min(d.w, d.h) / 2.f;
  if (corner > room) corner = std::max(room, 0.f);

  const float srcX[4] = {0.f, b, sw - b, sw};
  const float srcY[4] = {0.f, b, sh - b, sh};
  // The cuts fall on whole pixels, so that neighbouring pieces share an edge exactly: a renderer
  // that rounds each piece's position and size on its own (SDL's software one truncates both)
  // would otherwise leave a line of background between pieces whose edges lie between pixels.
  const float dstX[4] = {std::round(d.x), std::round(d.x + corner), std::round(d.x + d.w - corner),
                         std::round(d.x + d.w)};
  const float dstY[4] = {std::round(d.y), std::round(d.y + corner), std::round(d.y + d.h - corner),
                         std::round(d.y + d.h)};

  std::array<SlicePiece, 9> pieces{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SlicePiece& p = pieces[static_cast<std::size_t>(row) * 3 + static_cast<std::size_t>(col)];
      p.source = {srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      p.destination = {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
      if (p.source.w <= 0.f || p.source.h <= 0.f || p.destination.w <= 0.f || p.destination.h <= 0.f)
        p.source.w = p.destination.w = 0.f;
    }
  }
  return pieces;
}

}  // namespace lw::sdl
