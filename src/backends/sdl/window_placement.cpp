#include "backends/sdl/window_placement.h"

#include <algorithm>
#include <cmath>

namespace lw::sdl {

namespace {
// The space inside `usable` that the window itself may take once its frame is around it.
Box Inner(const Box& usable, const Frame& frame) {
  return {usable.x + frame.left, usable.y + frame.top, std::max(1, usable.w - frame.left - frame.right),
          std::max(1, usable.h - frame.top - frame.bottom)};
}

// The largest 9:16 size within `w` x `h`.
void Portrait(int w, int h, int& outW, int& outH) {
  // Width from height first: on the common landscape screens the height is what limits.
  outH = h;
  outW = h * 9 / 16;
  if (outW > w) {
    outW = w;
    outH = w * 16 / 9;
  }
}

int Overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }
}  // namespace

Box MinimumSize(const Box& usable, const Frame& frame, float density) {
  const float scale = std::clamp(std::isfinite(density) ? density : 1.f, 1.f, 4.f);
  const Box inner = Inner(usable, frame);
  int w = 0, h = 0;
  Portrait(std::min(inner.w, static_cast<int>(std::lround(kMinimumWidth * scale))),
           std::min(inner.h, static_cast<int>(std::lround(kMinimumHeight * scale))), w, h);
  return {0, 0, std::max(w, 1), std::max(h, 1)};
}

Box FitPortrait(const Box& usable, const Frame& frame, float density) {
  const Box inner = Inner(usable, frame);
  int w = 0, h = 0;
  Portrait(inner.w, inner.h, w, h);
  const Box least = MinimumSize(usable, frame, density);
  w = std::max(w, least.w);
  h = std::max(h, least.h);
  return {inner.x + (inner.w - w) / 2, inner.y + (inner.h - h) / 2, w, h};
}

bool ReachableOnSomeDisplay(const Box& window, const Frame& frame, const std::vector<Box>& usableAreas) {
  if (window.w <= 0 || window.h <= 0) return false;
  // The title bar and the top of the picture: the strip a player grabs and reads first.
  const int top = window.y - frame.top;
  const int strip = frame.top + std::min(window.h, 48);
  for (const Box& area : usableAreas) {
    const int across = Overlap(window.x, window.x + window.w, area.x, area.x + area.w);
    const int down = Overlap(top, top + strip, area.y, area.y + area.h);
    // Half the strip's width and all of its height: the title bar can be grabbed and the top
    // buttons read.
    if (across * 2 >= std::min(window.w, area.w) && down == strip) return true;
  }
  return false;
}

Box ChooseWindow(const std::optional<SavedPlacement>& saved, const std::vector<Box>& usableAreas, int primary,
                 const Frame& frame, float density) {
  if (usableAreas.empty()) return saved ? saved->window : Box{0, 0, 540, 960};
  const Box& home =
      usableAreas[static_cast<std::size_t>(std::clamp(primary, 0, static_cast<int>(usableAreas.size()) - 1))];
  if (!saved || !ReachableOnSomeDisplay(saved->window, frame, usableAreas)) return FitPortrait(home, frame, density);
  // On the display that holds most of it: no larger than that display, no smaller than the minimum.
  const Box* on = &home;
  int best = -1;
  for (const Box& area : usableAreas) {
    const Box& w = saved->window;
    const int shared = Overlap(w.x, w.x + w.w, area.x, area.x + area.w) *
                       Overlap(w.y, w.y + w.h, area.y, area.y + area.h);
    if (shared > best) {
      best = shared;
      on = &area;
    }
  }
  const Box inner = Inner(*on, frame);
  const Box least = MinimumSize(*on, frame, density);
  Box out = saved->window;
  out.w = std::clamp(out.w, least.w, std::max(least.w, inner.w));
  out.h = std::clamp(out.h, least.h, std::max(least.h, inner.h));
  return out;
}

}  // namespace lw::sdl
