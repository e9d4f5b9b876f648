/*
 * Adds tones, bells and noise bursts into a shared float mix and turns the finished mix into
 * 16-bit samples. AddSynthesized stores a closure with the clip; when it runs, it allocates a
 * silent mix, lets the renderer add its sounds and passes the result to Finish. Tones, bells and
 * bursts write through a Writer, which decides whether a sound stops at the end of the mix or
 * wraps round. Since they add rather than overwrite, levels may pass 1 until Finish scales them,
 * so Finish comes last.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lw::art {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Writes into a mix either stopping at its end or wrapping round to its start.
class Writer {
 public:
  Writer(std::vector<float>& mix, int start, bool wrap)
      : mix_(mix), size_(static_cast<int>(mix.size())), index_(start), wrap_(wrap) {
    // The remainder of a negative number is negative, hence the second step: in a mix of 100
    // frames a start of -30 becomes 70. Without wrapping a negative start stays as it is, and Add
    // drops frames until the index reaches 0, so the sound enters partway through.
    if (wrap_ && size_ > 0) index_ = ((index_ % size_) + size_) % size_;
  }
  // False once a non-wrapping write has run off the end.
  bool Add(float v) {
    if (index_ >= size_) {
      // An empty mix ends the write even when wrapping, as there is no frame 0 to return to.
      if (!wrap_ || size_ == 0) return false;
      index_ = 0;
    }
    if (index_ >= 0) mix_[static_cast<std::size_t>(index_)] += v;
    ++index_;
    return true;
  }

 private:
  std::vector<float>& mix_;
  int size_;
  int index_;
  bool wrap_;
};

}  // namespace

int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds * static_cast<float>(kSampleRate))); }

// Note 69 is 440 Hz and twelve notes make an octave, so 81 gives 880 Hz.
float MidiToHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// The level rises linearly to 1, then closes in on sustain; after one decay time under 1% of the
// gap is left. The release starts from the level reached at `held`, so a key let go halfway
// through the attack fades from 0.5 without a jump. A zero attack or release returns before its
// division.
float Envelope::At(float t, float held) const {
  const auto holding = [this](float s) {
    if (s < attack) return s / attack;
    return sustain + (1.f - sustain) * std::exp(-(s - attack) * 5.f / std::max(decay, 1e-4f));
  };
  if (t < held) return holding(t);
  const float since = t - held;
  if (since >= release) return 0.f;
  // An exponential tail that also reaches exactly zero at its end.
  return holding(held) * std::exp(-since * 4.f / release) * (1.f - since / release);
}

void Filter::Tune(float cutoffHz, float resonance) {
  // The requested values are kept, not the clamped ones, because Process compares its arguments
  // with them; a cutoff outside the range would otherwise retune on every sample.
  cutoff_ = cutoffHz;
  resonance_ = resonance;
  // The tangent grows without limit towards half the sample rate, so the cutoff stops at 0.45 of
  // the rate, 19845 Hz.
  const float fc = std::clamp(cutoffHz, 10.f, 0.45f * static_cast<float>(kSampleRate));
  const float g = std::tan(3.14159265f * fc / static_cast<float>(kSampleRate));
  // Damping falls from 2 without resonance to 0.195 at the 0.95 limit. It stays above zero, which
  // keeps the filter from ringing for ever.
  k_ = 2.f - 1.9f * std::clamp(resonance, 0.f, 0.95f);
  a1_ = 1.f / (1.f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void AddTone(std::vector<float>& mix, int start, const Tone& tone, bool wrap) {
  const int total = FramesFor(tone.seconds + tone.envelope.release);
  Oscillator main(tone.wave);
  // The offset phase keeps the layer from starting in step with the main oscillator.
  Oscillator layer(tone.layer, 0.37f);
  Filter filter(Filter::Mode::LowPass);
  const float sr = static_cast<float>(kSampleRate);
  const float detune = std::pow(2.f, tone.detuneCents / 1200.f);
  // The ratio applied on each frame: from 440 to 880 Hz in 0.1 s it is the 4410th root of 2.
  const float glideStep = tone.endHz > 0 && tone.glideSeconds > 0
                              ? std::pow(tone.endHz / tone.hz, 1.f / (tone.glideSeconds * sr))
                              : 1.f;
  const float vibratoDepth = tone.vibratoCents / 1731.f;  // cents to a frequency ratio, near enough
  float hz = tone.hz;
  float cutoff = tone.cutoffHz;
  float level = 0.f;
  float vibrato = 1.f;
  Writer out(mix, start, wrap);
  for (int i = 0; i < total; ++i) {
    const float t = static_cast<float>(i) / sr;
    if (i % 32 == 0) {
      // Envelope, vibrato and filter sweep change slowly: every 32 frames is smooth enough.
      level = tone.envelope.At(t, tone.seconds) * tone.gain;
      // Vibrato deepens over the first quarter of a second, so the note starts on pitch.
      if (vibratoDepth > 0)
        vibrato = 1.f + vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t) * std::min(t * 4.f, 1.f);
      if (tone.cutoffDrop > 0)
        cutoff = tone.cutoffHz *
                 (1.f - tone.cutoffDrop + tone.cutoffDrop * std::exp(-t * 3.f / std::max(tone.envelope.decay, 1e-3f)));
    }
    if (tone.endHz > 0) {
      const bool rising = tone.endHz > tone.hz;
      // The test stops the glide at its target, which it can overshoot by less than one step.
      if ((rising && hz < tone.endHz) || (!rising && hz > tone.endHz)) hz *= glideStep;
    }
    const float f = hz * vibrato;
    float s = main.Next(f);
    if (tone.layerGain > 0) s += tone.layerGain * layer.Next(f * detune);
    if (tone.cutoffHz > 0) s = filter.Process(s, cutoff, tone.resonance);
    if (!out.Add(s * level)) break;
  }
}

void AddBell(std::vector<float>& mix, int start, const Bell& bell, bool wrap) {
  const int total = FramesFor(bell.seconds);
  const float sr = static_cast<float>(kSampleRate);
  const int attack = FramesFor(0.002f);
  // Each partial is written in a pass of its own with a new Writer, so they all begin at `start`.
  // Surplus ratios or levels are ignored.
  for (std::size_t k = 0; k < bell.ratios.size() && k < bell.levels.size(); ++k) {
    const float hz = bell.hz * bell.ratios[k];
    // Partials close to half the sample rate would alias: with the default ratios a 2500 Hz bell
    // loses its last one, at 22325 Hz.
    if (hz >= 0.45f * sr) continue;
    // A rotating phasor instead of a sine per frame; higher partials die away sooner.
    const float w = kTwoPi * hz / sr;
    const float cw = std::cos(w);
    const float sw = std::sin(w);
    float c = 1.f;
    float s = 0.f;
    // exp(-6.9) is about 0.001, or -60 dB, reached after bell.seconds by a ratio of 1. A ratio of
    // 4 falls twice as fast in decibels, to -120 dB.
    const float fall = std::exp(-6.9f * std::sqrt(bell.ratios[k]) / (bell.seconds * sr));
    float amp = bell.gain * bell.levels[k];
    Writer out(mix, start, wrap);
    for (int i = 0; i < total; ++i) {
      const float ramp = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.f;
      // The last 2 ms are also faded linearly, since the exponential decay never reaches zero and
      // would end in a small step.
      const float fade = i > total - attack ? static_cast<float>(total - i) / static_cast<float>(attack) : 1.f;
      if (!out.Add(s * amp * ramp * fade)) break;
      const float nc = c * cw - s * sw;
      s = c * sw + s * cw;
      c = nc;
      amp *= fall;
      if ((i & 1023) == 0) {
        // Keeps the phasor on the unit circle despite rounding.
        const float norm = 1.f / std::sqrt(c * c + s * s);
        c *= norm;
        s *= norm;
      }
    }
  }
}

void AddBurst(std::vector<float>& mix, int start, const Burst& burst, bool wrap) {
  const int total = FramesFor(burst.seconds + burst.envelope.release);
  WhiteNoise noise(burst.seed);
  Filter filter(burst.mode);
  const float sr = static_cast<float>(kSampleRate);
  float level = 0.f;
  Writer out(mix, start, wrap);
  for (int i = 0; i < total; ++i) {
    // The level is held for 32 frames, about 0.7 ms, so a shorter attack is passed over in one
    // step.
    if (i % 32 == 0) level = burst.envelope.At(static_cast<float>(i) / sr, burst.seconds) * burst.gain;
    if (!out.Add(filter.Process(noise.Next(), burst.cutoffHz, burst.resonance) * level)) break;
  }
}

// Dividing by the peak first makes the result independent of the mix's loudness, and the final
// factor brings the peak back to 1. With drive 2 a sample at half the peak comes out at about
// 0.79. Drive must be above zero; a silent mix is left alone.
void SoftLimit(std::vector<float>& mix, float drive) {
  float peak = 0.f;
  for (const float v : mix) peak = std::max(peak, std::abs(v));
  if (peak <= 1e-9f) return;
  const float in = drive / peak;
  const float out = 1.f / std::tanh(drive);
  for (float& v : mix) v = std::tanh(v * in) * out;
}

void AddWrapped(std::vector<float>& mix, const std::vector<float>& part, int start, float gain) {
  const std::size_t n = mix.size();
  if (n == 0) return;
  std::size_t at = static_cast<std::size_t>(((start % static_cast<int>(n)) + static_cast<int>(n)) %
                                            static_cast<int>(n));
  for (std::size_t i = 0; i < part.size();) {
    // Each run stops at the end of the part or of the mix. With 100 frames, start 90 and a part of
    // 25, it adds 10 frames at 90 and then 15 at 0. A part longer than the mix overlaps itself.
    const std::size_t run = std::min(part.size() - i, n - at);
    for (std::size_t k = 0; k < run; ++k) mix[at + k] += part[i + k] * gain;
    i += run;
    at = (at + run) % n;
  }
}

void Finish(std::vector<float>& mix, std::vector<std::int16_t>& out, bool loops) {
  const std::size_t n = std::min(mix.size(), out.size());
  if (!loops) {
    // Capping each fade at a quarter of the clip keeps the two from overlapping in very short
    // sounds.
    const std::size_t fadeIn = std::min<std::size_t>(static_cast<std::size_t>(FramesFor(0.001f)), n / 4);
    const std::size_t fadeOut = std::min<std::size_t>(static_cast<std::size_t>(FramesFor(0.01f)), n / 4);
    for (std::size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) mix[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
  // Measured after the fades, so a peak they removed does not hold the rest down. A silent mix
  // gets scale 0 instead of a division by zero.
  float peak = 0.f;
  for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(mix[i]));
  const float scale = peak > 1e-9f ? kPeak / peak : 0.f;
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * scale, -1.f, 1.f) * 32767.f));
}

void AddSynthesized(AssetBank& bank, std::string name, int frames, Renderer render, bool loops) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSampleRate;
  clip.frames = frames;
  // Finish does not resize `samples`; it fills only as many frames as the vector already holds.
  clip.synth = [frames, render = std::move(render), loops](std::vector<std::int16_t>& samples) {
    std::vector<float> mix(static_cast<std::size_t>(frames), 0.f);
    render(mix);
    Finish(mix, samples, loops);
  };
  bank.AddClip(std::move(clip));
}

}  // namespace lw::art
