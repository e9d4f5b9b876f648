#include "backends/sdl/frame_pacer.h"

#include <cmath>

namespace lw::sdl {

int FramePacer::FramesFor(double seconds) {
  if (seconds > 0.0) owed_ += seconds;
  // A hair of slack: a 60 Hz refresh measured at 16.66 ms still asks for its two frames.
  int frames = static_cast<int>(std::floor(owed_ / kFrameSeconds + 1e-6));
  if (frames >= kMaxFramesPerRefresh) {
    // Behind by more than we may catch up: run the most allowed and let the rest go.
    owed_ = 0.0;
    return kMaxFramesPerRefresh;
  }
  if (frames < 0) frames = 0;
  owed_ -= frames * kFrameSeconds;
  if (owed_ < 0.0) owed_ = 0.0;
  return frames;
}

}  // namespace lw::sdl
