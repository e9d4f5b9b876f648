// The building blocks of the game's sounds: oscillators, envelopes, filters and a tone renderer
// that writes into a float mix, and the registration that turns a mix into a clip.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/asset_bank.h"

namespace lw::art {

constexpr int kSampleRate = 44100;
constexpr float kPeak = 0.708f;  // -3 dBFS

int FramesFor(float seconds);
float MidiToHz(float note);

enum class Wave { Sine, Triangle, Saw, Square };

// Band-limited where it matters (saw and square), so that bright notes do not alias.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, float phase = 0.f) : wave_(wave), phase_(phase) {}
  inline float Next(float hz);

 private:
  Wave wave_;
  float phase_;
};

struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  // Level at `t` seconds after the note started, the key held for `held` seconds.
  float At(float t, float held) const;
};

// A state-variable filter; cutoff in Hz, resonance 0 (none) to about 0.9.
class Filter {
 public:
  enum class Mode { LowPass, HighPass, BandPass };
  explicit Filter(Mode mode) : mode_(mode) {}
  float Process(float in, float cutoffHz, float resonance = 0.f) {
    if (cutoffHz != cutoff_ || resonance != resonance_) Tune(cutoffHz, resonance);
    const float v3 = in - low_;
    const float v1 = a1_ * band_ + a2_ * v3;
    const float v2 = low_ + a2_ * band_ + a3_ * v3;
    band_ = 2.f * v1 - band_;
    low_ = 2.f * v2 - low_;
    switch (mode_) {
      case Mode::LowPass:
        return v2;
      case Mode::BandPass:
        return v1;
      case Mode::HighPass:
        return in - k_ * v1 - v2;
    }
    return v2;
  }

 private:
  void Tune(float cutoffHz, float resonance);

  Mode mode_;
  float low_ = 0.f;
  float band_ = 0.f;
  // Coefficients for the last cutoff and resonance, recomputed only when they change.
  float cutoff_ = -1.f;
  float resonance_ = -1.f;
  float k_ = 2.f;
  float a1_ = 0.f;
  float a2_ = 0.f;
  float a3_ = 0.f;
};

class WhiteNoise {
 public:
  explicit WhiteNoise(std::uint32_t seed) : state_(seed | 1U) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.f;
  }

 private:
  std::uint32_t state_;
};

struct Tone {
  float hz = 440.f;
  float endHz = 0.f;         // 0: no glide
  float glideSeconds = 0.f;  // time to reach endHz (exponential)
  float seconds = 0.2f;      // how long the key is held; the release follows
  float gain = 0.5f;
  Wave wave = Wave::Sine;
  Wave layer = Wave::Sine;  // a second oscillator, detuned
  float layerGain = 0.f;
  float detuneCents = 0.f;
  Envelope envelope;
  float cutoffHz = 0.f;    // 0: unfiltered
  float cutoffDrop = 0.f;  // the cutoff falls by this factor over the decay (0 = fixed)
  float resonance = 0.f;
  float vibratoCents = 0.f;
  float vibratoHz = 5.5f;
};

namespace detail {
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}
}  // namespace detail

float Oscillator::Next(float hz) {
  const float dt = std::min(hz / static_cast<float>(kSampleRate), 0.5f);
  float out = 0.f;
  switch (wave_) {
    case Wave::Sine:
      out = std::sin(6.28318530718f * phase_);
      break;
    case Wave::Triangle:
      out = 4.f * std::abs(phase_ - 0.5f) - 1.f;
      break;
    case Wave::Saw:
      out = 2.f * phase_ - 1.f - detail::PolyBlep(phase_, dt);
      break;
    case Wave::Square: {
      float half = phase_ + 0.5f;
      if (half >= 1.f) half -= 1.f;
      out = (phase_ < 0.5f ? 1.f : -1.f) + detail::PolyBlep(phase_, dt) - detail::PolyBlep(half, dt);
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.f) phase_ -= 1.f;
  return out;
}

// Mixes `tone` into `mix` from frame `start`; with `wrap` the tail continues at the beginning, so
// that a loop has no seam.
void AddTone(std::vector<float>& mix, int start, const Tone& tone, bool wrap = false);

// An inharmonic struck-metal tone: partial ratios and their relative levels.
struct Bell {
  float hz = 880.f;
  float seconds = 0.6f;  // time for the lowest partial to fade to about -60 dB
  float gain = 0.4f;
  std::vector<float> ratios{1.f, 2.76f, 5.4f, 8.93f};
  std::vector<float> levels{1.f, 0.5f, 0.25f, 0.12f};
};
void AddBell(std::vector<float>& mix, int start, const Bell& bell, bool wrap = false);

// A burst of filtered noise: drums, clicks, the rattle of a crash.
struct Burst {
  float seconds = 0.1f;  // held; the envelope's release follows
  float gain = 0.5f;
  Filter::Mode mode = Filter::Mode::HighPass;
  float cutoffHz = 4000.f;
  float resonance = 0.f;
  Envelope envelope{0.001f, 0.05f, 0.f, 0.05f};
  std::uint32_t seed = 1U;
};
void AddBurst(std::vector<float>& mix, int start, const Burst& burst, bool wrap = false);

// Scales the mix so that its peak sits at kPeak; without `loops` both ends fade over a few
// milliseconds so that starting and stopping do not click.
void Finish(std::vector<float>& mix, std::vector<std::int16_t>& out, bool loops);

// Normalizes the mix and rounds off its peaks; `drive` above 1 squeezes harder.
void SoftLimit(std::vector<float>& mix, float drive);

// Adds `part` into `mix` from frame `start`, wrapping round the end of the mix.
void AddWrapped(std::vector<float>& mix, const std::vector<float>& part, int start, float gain = 1.f);

using Renderer = std::function<void(std::vector<float>& mix)>;
void AddSynthesized(AssetBank& bank, std::string name, int frames, Renderer render, bool loops = false);

}  // namespace lw::art
