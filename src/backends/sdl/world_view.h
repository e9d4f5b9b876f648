// Where the 9:16 picture lies on a screen of any size (the rest is black bars), and how world
// units seen through the camera map onto it. Screen pixels count from the top-left corner.
#pragma once

#include <cmath>

#include "platform/math.h"
#include "platform/ui.h"

namespace lw::sdl {

class WorldView {
 public:
  // `cameraCentre` is the camera's world position; `orthographicSize` half the visible height.
  static WorldView For(int screenWidth, int screenHeight, Vec2 cameraCentre, float orthographicSize);

  // The letterboxed 9:16 area in screen pixels; the canvas covers exactly this rectangle.
  const Rect& viewport() const { return viewport_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Inline: every world item of every picture goes through it.
  Vec2 ToScreen(Vec2 world) const {
    return {middle_.x + (world.x - centre_.x) * pixelsPerUnit_, middle_.y - (world.y - centre_.y) * pixelsPerUnit_};
  }

 private:
  Rect viewport_;
  Vec2 middle_;  // of the viewport, where the camera's centre lies
  Vec2 centre_;
  float pixelsPerUnit_ = 1.f;
};

// The 9:16 view of a screen with each edge rounded to a whole pixel, as clip rectangles need it:
// rounding the edges, not the size, keeps the bars on either side exact.
Rect WholeView(int screenWidth, int screenHeight);

// Whether an item centred at `c` (screen pixels), `w` by `h` pixels and turned by `angle`, may
// cover a pixel of a `screenWidth` by `screenHeight` screen; what cannot is neither drawn nor painted.
inline bool MeetsScreen(Vec2 c, float w, float h, float angle, float screenWidth, float screenHeight) {
  if (angle == 0.f && w >= 0.f && h >= 0.f) {
    // As SDL itself cuts: an edge on the screen's edge covers nothing, so the land beyond the road
    // of a screen no wider than the road, which lies just off its sides, is never painted for it.
    const float x = c.x - w / 2.f, y = c.y - h / 2.f;
    return !(x + w <= 0.f || y + h <= 0.f || x >= screenWidth || y >= screenHeight);
  }
  // A turned item fits in its diagonal's circle, whose radius is at most half its width plus half
  // its height: no square root needed.
  const float reach = (std::abs(w) + std::abs(h)) / 2.f;
  return !(c.x + reach < 0.f || c.y + reach < 0.f || c.x - reach > screenWidth || c.y - reach > screenHeight);
}

// Whether a UI box (screen pixels, y down) reaches into `view`, cut as SDL cuts: an edge on the
// view's edge covers nothing. A box's pieces, image and text lie within it, so what does not (the
// score parked above the screen until a run slides it in) need be neither looked up nor drawn.
inline bool MeetsView(const Rect& box, const Rect& view) {
  return !(box.x + box.w <= view.x || box.y + box.h <= view.y || box.x >= view.x + view.w || box.y >= view.y + view.h);
}

}  // namespace lw::sdl
