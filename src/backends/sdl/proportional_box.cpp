/*
 * Scales by the tighter axis and centres: a 100 by 50 sprite in a 200 by 200 box becomes 200 by
 * 100, 50 down.
 */
#include "backends/sdl/proportional_box.h"

#include <algorithm>

namespace lw::sdl {

Rect ProportionalBox(int spriteWidth, int spriteHeight, const Rect& box) {
  if (spriteWidth <= 0 || spriteHeight <= 0) return box;
  const float sw = static_cast<float>(spriteWidth);
  const float sh = static_cast<float>(spriteHeight);
  const float fit = std::min(box.w / sw, box.h / sh);
  Rect r = box;
  r.w = sw * fit;
  r.h = sh * fit;
  r.x = box.x + (box.w - r.w) / 2.f;
  r.y = box.y + (box.h - r.h) / 2.f;
  return r;
}

}  // namespace lw::sdl
