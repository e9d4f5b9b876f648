// A sound the game can play: mono 16-bit PCM, synthesized by the project's own code (art/) on
// first use, so that a run which never plays a clip never pays for it.
#pragma once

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

  // Synthesizes on first use; main thread only.
  const std::vector<std::int16_t>& Samples() const {
    if (samples_.empty() && frames > 0) {
      samples_.assign(static_cast<std::size_t>(frames), 0);
      if (synth) synth(samples_);
    }
    return samples_;
  }

 private:
  mutable std::vector<std::int16_t> samples_;
};

}  // namespace lw
