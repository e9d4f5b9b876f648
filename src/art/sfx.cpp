/*
 * Builds six one-shot sounds from tones, bells and noise bursts. AddSoundEffects registers each
 * with a length in frames and a renderer, which adds its parts into one float mix at start times
 * converted from seconds. The parts are summed, so their order does not matter, but start, held
 * time and release together have to fit the registered length for a part to be heard in full.
 */
#include "art/sfx.h"

#include <array>
#include <initializer_list>

#include "art/synth.h"

namespace lw::art {

namespace {

int At(float seconds) { return FramesFor(seconds); }

// The sine layer keeps a detune of 0, so it thickens the note at the same pitch. The note sounds
// for `seconds` plus the release of 0.06.
Tone Blip(float midi, float seconds, float gain, Wave wave = Wave::Square) {
  Tone t;
  t.hz = MidiToHz(midi);
  t.seconds = seconds;
  t.gain = gain;
  t.wave = wave;
  t.layer = Wave::Sine;
  t.layerGain = 0.6f;
  t.envelope = {0.002f, 0.08f, 0.45f, 0.06f};
  t.cutoffHz = 6000.f;
  t.cutoffDrop = 0.5f;
  return t;
}

struct Strike {
  float seconds;  // from the start of the sound
  float midi;
};

// `bell` struck at each of `strikes`, at the strike's note.
void AddStrikes(std::vector<float>& mix, Bell bell, std::initializer_list<Strike> strikes) {
  for (const Strike& strike : strikes) {
    // `bell` is a copy, so this replaces any pitch it came with and leaves the caller's bell
    // alone.
    bell.hz = MidiToHz(strike.midi);
    AddBell(mix, At(strike.seconds), bell);
  }
}

// A short woody tick.
void Click(std::vector<float>& mix) {
  Tone tick;
  tick.hz = 2400.f;
  tick.endHz = 1500.f;
  tick.glideSeconds = 0.02f;
  // Held for 4 ms with a release of 30 ms, the tick is over after 34 of the 60 ms registered.
  tick.seconds = 0.004f;
  tick.gain = 0.6f;
  tick.envelope = {0.0005f, 0.02f, 0.f, 0.03f};
  AddTone(mix, 0, tick);
  Burst snap;
  snap.seconds = 0.002f;
  snap.gain = 0.35f;
  snap.cutoffHz = 3500.f;
  snap.envelope = {0.0005f, 0.01f, 0.f, 0.012f};
  AddBurst(mix, 0, snap);
}

// Two quick rising notes and a sparkle.
void Collect(std::vector<float>& mix) {
  AddTone(mix, 0, Blip(83.f, 0.05f, 0.4f));
  // The first note's release lasts until 0.11, so the two notes overlap instead of leaving a gap.
  AddTone(mix, At(0.055f), Blip(88.f, 0.07f, 0.45f));
  AddStrikes(mix, {.seconds = 0.14f, .gain = 0.15f}, {{0.05f, 100.f}});
}

// A rising major arpeggio landing on a held chord with a shimmer on top.
void Win(std::vector<float>& mix) {
  constexpr std::array<float, 4> kRun{72.f, 76.f, 79.f, 84.f};
  for (std::size_t i = 0; i < kRun.size(); ++i)
    AddTone(mix, At(0.1f * static_cast<float>(i)), Blip(kRun[i], 0.09f, 0.35f));
  for (const float midi : {72.f, 76.f, 79.f, 84.f}) {
    Tone t = Blip(midi, 0.45f, 0.16f, Wave::Saw);
    t.envelope = {0.01f, 0.3f, 0.7f, 0.3f};
    t.cutoffHz = 3500.f;
    t.vibratoCents = 12.f;
    // The last note of the run ends at 0.3 + 0.09 + 0.06 = 0.45, so a chord at 0.42 joins it
    // without a break. The chord's release ends at 1.17 of the 1.2 seconds.
    AddTone(mix, At(0.42f), t);
  }
  for (int i = 0; i < 4; ++i) {
    Bell b;
    // Gives notes 96, 100, 104 and 96 again.
    b.hz = MidiToHz(96.f + static_cast<float>(i * 4 % 12));
    b.seconds = 0.5f;
    b.gain = 0.08f;
    AddBell(mix, At(0.42f + 0.06f * static_cast<float>(i)), b);
  }
}

// A sagging, detuned slide down with a crunch at its start.
void Lose(std::vector<float>& mix) {
  Tone slide;
  slide.hz = 392.f;
  slide.endHz = 98.f;
  // Longer than the 0.7 held, so the pitch is still falling when the release begins. The target of
  // 98 Hz is two octaves below the start.
  slide.glideSeconds = 0.75f;
  slide.seconds = 0.7f;
  slide.gain = 0.4f;
  slide.wave = Wave::Saw;
  slide.layer = Wave::Square;
  slide.layerGain = 0.5f;
  slide.detuneCents = -30.f;
  slide.envelope = {0.005f, 0.4f, 0.6f, 0.25f};
  slide.cutoffHz = 2500.f;
  slide.cutoffDrop = 0.8f;
  slide.vibratoCents = 40.f;
  slide.vibratoHz = 7.f;
  AddTone(mix, 0, slide);
  Burst crunch;
  crunch.seconds = 0.03f;
  crunch.gain = 0.5f;
  crunch.mode = Filter::Mode::LowPass;
  crunch.cutoffHz = 1800.f;
  crunch.envelope = {0.001f, 0.2f, 0.f, 0.3f};
  crunch.seed = 21U;
  AddBurst(mix, 0, crunch);
  Tone thud;
  thud.hz = 120.f;
  thud.endHz = 40.f;
  thud.glideSeconds = 0.15f;
  thud.seconds = 0.02f;
  thud.gain = 0.6f;
  thud.envelope = {0.001f, 0.25f, 0.f, 0.25f};
  AddTone(mix, 0, thud);
}

// Ka-ching: the drawer's clack, the register's bell and coins settling.
void Buy(std::vector<float>& mix) {
  Burst clack;
  clack.seconds = 0.005f;
  clack.gain = 0.4f;
  clack.mode = Filter::Mode::BandPass;
  clack.cutoffHz = 1600.f;
  clack.resonance = 0.4f;
  clack.envelope = {0.001f, 0.03f, 0.f, 0.03f};
  AddBurst(mix, 0, clack);
  // `hz` is left out because AddStrikes sets it. The second strike, at 0.12, takes 0.38 to fade
  // and so ends right at the registered 0.5.
  const Bell bell{
      .seconds = 0.38f, .gain = 0.3f, .ratios = {1.f, 2.32f, 4.25f, 6.63f}, .levels = {1.f, 0.6f, 0.3f, 0.15f}};
  AddStrikes(mix, bell, {{0.05f, 96.f}, {0.12f, 100.f}});
  constexpr std::array<float, 5> kCoins{0.2f, 0.25f, 0.29f, 0.34f, 0.37f};
  for (std::size_t i = 0; i < kCoins.size(); ++i) {
    Bell coin;
    // The remainder cycles the pitch through 3200, 3620 and 4040 Hz, so neighbouring coins differ.
    coin.hz = 3200.f + 420.f * static_cast<float>(i % 3);
    coin.seconds = 0.08f;
    coin.gain = 0.1f;
    // Three ratios replace the default four, so the levels are replaced too: the lists pair up by
    // position.
    coin.ratios = {1.f, 1.47f, 2.09f};
    coin.levels = {1.f, 0.5f, 0.3f};
    AddBell(mix, At(kCoins[i]), coin);
  }
}

// Two warm chime notes, a fourth apart, over a soft hum.
void HowTo(std::vector<float>& mix) {
  // Ratios at or near whole numbers sound closer to a plain musical note than Bell's inharmonic
  // defaults. The second strike fades out at 0.18 + 0.6 = 0.78 of 0.8 seconds.
  const Bell chime{
      .seconds = 0.6f, .gain = 0.35f, .ratios = {1.f, 2.f, 3.f, 4.07f}, .levels = {1.f, 0.3f, 0.12f, 0.06f}};
  AddStrikes(mix, chime, {{0.f, 79.f}, {0.18f, 84.f}});
  Tone hum;
  hum.hz = MidiToHz(60.f);
  hum.seconds = 0.45f;
  hum.gain = 0.1f;
  hum.wave = Wave::Triangle;
  hum.envelope = {0.08f, 0.3f, 0.8f, 0.25f};
  AddTone(mix, 0, hum);
}

}  // namespace

void AddSoundEffects(AssetBank& bank) {
  AddSynthesized(bank, "click", FramesFor(0.06f), Click);
  AddSynthesized(bank, "collect", FramesFor(0.2f), Collect);
  AddSynthesized(bank, "win", FramesFor(1.2f), Win);
  AddSynthesized(bank, "lose", FramesFor(1.f), Lose);
  AddSynthesized(bank, "buy", FramesFor(0.5f), Buy);
  AddSynthesized(bank, "howto", FramesFor(0.8f), HowTo);
}

}  // namespace lw::art
