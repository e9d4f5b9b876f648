// A sound the game can play: mono 16-bit PCM, synthesized by the project's own code (art/) on
// first use, so that a run which never plays a clip never pays for it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lw {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int frames = 0;  // length in samples; known before synthesis
  // Fills `samples` (already sized `frames`) with mono PCM.
  std::function<void(std::vector<std::int16_t>& samples)> synth;

  float Seconds() const { return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.f; }

  // Synthesizes on first use and keeps the samples; main thread only.
  const std::vector<std::int16_t>& Samples() const {
    if (samples_.empty() && frames > 0) samples_ = Synthesize();
    return samples_;
  }
  // Fresh samples that the clip does not keep, for a player that keeps its own converted copy.
  // Touches nothing of the clip but its description, so any thread may call it while the clip
  // is not being changed.
  std::vector<std::int16_t> Synthesize() const {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::max(frames, 0)), 0);
    if (synth && !samples.empty()) synth(samples);
    return samples;
  }

 private:
  mutable std::vector<std::int16_t> samples_;
};

}  // namespace lw
