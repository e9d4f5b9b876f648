#include "backends/sdl/world_view.h"

namespace lw::sdl {

WorldView WorldView::For(int screenWidth, int screenHeight, Vec2 cameraCentre, float orthographicSize) {
  WorldView view;
  // The world is letterboxed exactly like the canvas, so UI and world line up at any window size.
  view.viewport_ = CanvasPlacement::For(screenWidth, screenHeight).ToScreen({0.f, 0.f, kCanvasWidth, kCanvasHeight});
  view.centre_ = cameraCentre;
  const float halfHeight = orthographicSize > 0.f ? orthographicSize : 1.f;
  view.pixelsPerUnit_ = view.viewport_.h / (2.f * halfHeight);
  return view;
}

Vec2 WorldView::ToScreen(Vec2 world) const {
  return {viewport_.x + viewport_.w / 2.f + (world.x - centre_.x) * pixelsPerUnit_,
          viewport_.y + viewport_.h / 2.f - (world.y - centre_.y) * pixelsPerUnit_};
}

}  // namespace lw::sdl
