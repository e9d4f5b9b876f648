// The game clock: fixed frames of 1/120 s in every mode, so that a run is a pure function of the
// seed and the input of each frame. Game time is computed from the frame count each time it is
// read and only then narrowed to a 32-bit float, so nothing accumulates rounding.
#pragma once

#include <cstdint>

namespace lw {

class Clock {
 public:
  static constexpr int kFramesPerSecond = 120;

  // Called by the frame loop at the start of each frame.
  void Advance() { ++frame_; }
  // Sets the frames already run, before the first frame of a scene that plays a recorded run:
  // waits are armed from the 32-bit game time, so a run replays to the bit only from the frame
  // it started at.
  void StartAt(std::uint64_t frame) { frame_ = frame; }

  // Frames run so far; during a frame, that frame's number (the first frame is 1).
  std::uint64_t frame() const { return frame_; }
  // Game time in seconds, exactly frames / 120 before narrowing.
  double exactTime() const { return static_cast<double>(frame_) / kFramesPerSecond; }
  float time() const { return static_cast<float>(exactTime()); }
  float deltaTime() const { return 1.f / static_cast<float>(kFramesPerSecond); }

 private:
  std::uint64_t frame_ = 0;
};

}  // namespace lw
