// How many fixed 1/120 s frames the window runs at each display refresh: as many as real time
// asks, so the game keeps its pace whatever the refresh rate, but never more than a few per
// refresh, so that a stall (a dragged window, a slow disk) never snowballs into a catch-up that
// stalls again. Real time that passes while paused is not owed.
#pragma once

namespace lw::sdl {

class FramePacer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 120.0;
  // Eight frames cover a 15 Hz refresh; beyond that the game slows down rather than jump.
  static constexpr int kMaxFramesPerRefresh = 8;

  // `seconds` of real time passed since the last call; the frames to run now.
  int FramesFor(double seconds);
  // Drops what is owed (the clock stops while the window is minimised or out of focus).
  void Forget() { owed_ = 0.0; }
  double owed() const { return owed_; }

 private:
  double owed_ = 0.0;
};

}  // namespace lw::sdl
