/*
 * Shrinks a text to fit its box, never enlarging it, and aligns it: 200 x 50 in a 100 x 40 box is
 * halved to 100 x 25, 7.5 below the top.
 */
#include "backends/sdl/text_box.h"

#include <algorithm>

namespace lw::sdl {

Rect TextBox(int textWidth, int textHeight, const Rect& box, TextAlign align) {
  const float fit = std::min({1.f, box.w / static_cast<float>(textWidth), box.h / static_cast<float>(textHeight)});
  const float w = static_cast<float>(textWidth) * fit;
  const float h = static_cast<float>(textHeight) * fit;
  float x = box.x + (box.w - w) / 2.f;
  if (align == TextAlign::Left) x = box.x;
  if (align == TextAlign::Right) x = box.x + box.w - w;
  return {x, box.y + (box.h - h) / 2.f, w, h};
}

}  // namespace lw::sdl
