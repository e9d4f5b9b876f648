#include "backends/sdl/world_view.h"

#include <cmath>

namespace lw::sdl {

WorldView WorldView::For(int screenWidth, int screenHeight, Vec2 cameraCentre, float orthographicSize) {
  WorldView view;
  // The world is letterboxed exactly like the canvas, so UI and world line up at any window size.
  view.viewport_ = CanvasPlacement::For(screenWidth, screenHeight).ToScreen({0.f, 0.f, kCanvasWidth, kCanvasHeight});
  view.middle_ = {view.viewport_.x + view.viewport_.w / 2.f, view.viewport_.y + view.viewport_.h / 2.f};
  view.centre_ = cameraCentre;
  const float halfHeight = orthographicSize > 0.f ? orthographicSize : 1.f;
  view.pixelsPerUnit_ = view.viewport_.h / (2.f * halfHeight);
  return view;
}

Rect WholeView(int screenWidth, int screenHeight) {
  const Rect view = CanvasPlacement::For(screenWidth, screenHeight).ToScreen({0.f, 0.f, kCanvasWidth, kCanvasHeight});
  const float x0 = std::round(view.x), y0 = std::round(view.y);
  return {x0, y0, std::round(view.x + view.w) - x0, std::round(view.y + view.h) - y0};
}

}  // namespace lw::sdl
