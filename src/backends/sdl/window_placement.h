// Where the game's window opens: the largest portrait window of the road's 9:16 that fits the
// display's usable area with the window manager's frame around it, never below a size at which
// the texts stay readable, and the player's own size and place from the last session when they
// still lie on a display. Free of SDL, so that every screen can be worked out in a test.
#pragma once

#include <optional>
#include <vector>

namespace lw::sdl {

// A rectangle in the desktop's points, y down.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// What the window manager draws around the window (its title bar on top, as a rule).
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window as a session left it, from the saved game.
struct SavedPlacement {
  Box window;  // the windowed size and place, even when the session ended in full screen
  bool fullscreen = false;
};

// At one point a pixel: the smallest window whose smallest text (34 of the canvas's 1920 rows)
// is still about 11 pixels high.
inline constexpr int kMinimumWidth = 360;
inline constexpr int kMinimumHeight = 640;

// The smallest window on a display of `density` pixels per point (1 for 96 dpi), never more
// than what fits `usable` with `frame` around it.
Box MinimumSize(const Box& usable, const Frame& frame, float density);

// The largest 9:16 window that fits `usable` with `frame` around it, centred there; at least
// the minimum for `density`.
Box FitPortrait(const Box& usable, const Frame& frame, float density);

// Whether the top of the window (where its title bar and the game's top buttons are) lies on
// one of the displays' usable areas well enough to be grabbed and read.
bool ReachableOnSomeDisplay(const Box& window, const Frame& frame, const std::vector<Box>& usableAreas);

// The window to open: `saved` when it is reachable on a display (its size kept within the
// minimum and that display), otherwise the fitted window of `usableAreas[primary]`.
Box ChooseWindow(const std::optional<SavedPlacement>& saved, const std::vector<Box>& usableAreas, int primary,
                 const Frame& frame, float density);

}  // namespace lw::sdl
