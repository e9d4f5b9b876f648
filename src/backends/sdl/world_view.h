// Where the 9:16 picture lies on a screen of any size (the rest is black bars), and how world
// units seen through the camera map onto it. Screen pixels count from the top-left corner.
#pragma once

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

}  // namespace lw::sdl
