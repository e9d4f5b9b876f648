/*
 * Composes a looping tune and renders it into one sample buffer. AddMusic registers RenderMusic,
 * which lets each instrument add its notes to the shared mix and applies the limiter last, to the
 * finished sum. The chords come from kProgression, SectionOf decides how dense a bar is, and At
 * turns bar and beat into a frame position. Pad, bass and arpeggio repeat with the chords, so they
 * can render a bar once through BarCache and copy it, while lead, bells and drums place their
 * sounds one by one.
 */
#include "art/music.h"

#include <array>
#include <vector>

#include "art/synth.h"

namespace lw::art {

namespace {

// 120 beats a minute makes a beat exactly 22050 frames, so every note starts on a whole frame and
// the loop is exactly 16 bars long.
constexpr int kBeat = kSampleRate / 2;
// With 22050 frames to a beat, a bar is 88200 frames and the whole loop 1411200, which is 32
// seconds.
constexpr int kBar = kBeat * 4;
constexpr int kBars = 16;
constexpr int kFrames = kBar * kBars;
// Has to match kBeat: positions are counted in frames but note lengths in seconds, so a new tempo
// needs both changed.
constexpr float kBeatSeconds = 0.5f;

// Pitches are MIDI note numbers. Roots must differ between chords, because BarCache tells chords
// apart by the root alone.
struct Chord {
  int root;                  // bass note
  std::array<int, 3> triad;  // middle voicing
};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {53, 57, 60}};
// Inverted, with G at the bottom, so its voices stay near those of the neighbouring chords: 53,
// 57, 60 of kF move to 55, 60, 64.
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kEm{40, {52, 55, 59}};
constexpr Chord kDm{38, {50, 53, 57}};

// Four sections of four bars: the theme, an answer higher up, a breakdown, the theme again.
constexpr std::array<Chord, kBars> kProgression{kAm, kF, kC, kG, kF, kG, kEm, kAm, kDm, kAm, kF, kG, kAm, kF, kC, kG};

enum class Section { Theme, Answer, Breakdown, Reprise };
// Relies on the enumerators standing in playing order: bar 9 gives 9 / 4 = 2, Breakdown.
Section SectionOf(int bar) { return static_cast<Section>(bar / 4); }

struct Note {
  int bar;
  float beat;
  float beats;
  int midi;
};

// Bars and beats count from 0. Half beats fall on whole frames, and a quarter beat, 5512.5 frames,
// is cut to 5512.
int At(int bar, float beat) { return bar * kBar + static_cast<int>(beat * kBeat); }

// The lead: a theme and its answer; the reprise plays the theme with a new last bar that climbs
// back into the top of the loop.
std::vector<Note> Melody() {
  const std::vector<Note> theme = {
      {0, 0, 1, 76},       {0, 1, 0.5f, 72},    {0, 1.5f, 0.5f, 74}, {0, 2, 1, 76}, {0, 3, 1, 81},
      {1, 0, 1.5f, 81},    {1, 1.5f, 0.5f, 79}, {1, 2, 1, 77},       {1, 3, 1, 76}, {2, 0, 0.5f, 76},
      {2, 0.5f, 0.5f, 79}, {2, 1, 1.5f, 84},    {2, 2.5f, 0.5f, 83}, {2, 3, 1, 79}, {3, 0, 1, 74},
      {3, 1, 1, 79},       {3, 2, 1.5f, 83},    {3, 3.5f, 0.5f, 81},
  };
  const std::vector<Note> answer = {
      {4, 0, 1.5f, 84},    {4, 1.5f, 0.5f, 81}, {4, 2, 1, 77}, {4, 3, 1, 81},    {5, 0, 1.5f, 83},
      {5, 1.5f, 0.5f, 79}, {5, 2, 1, 74},       {5, 3, 1, 79}, {6, 0, 1, 79},    {6, 1, 1, 83},
      {6, 2, 1.5f, 88},    {6, 3.5f, 0.5f, 86}, {7, 0, 1, 84}, {7, 1, 0.5f, 83}, {7, 1.5f, 2.5f, 81},
  };
  std::vector<Note> notes = theme;
  notes.insert(notes.end(), answer.begin(), answer.end());
  for (const Note& n : theme) {
    // Bars 0 to 2 return as 12 to 14. Bar 3 is left out because the new ending below takes its
    // place as bar 15. Bars 8 to 11 get no lead notes, which leaves the breakdown to the other
    // instruments.
    if (n.bar < 3) notes.push_back({n.bar + 12, n.beat, n.beats, n.midi});
  }
  for (const Note& n :
       std::vector<Note>{{15, 0, 1, 74}, {15, 1, 0.5f, 79}, {15, 1.5f, 0.5f, 81}, {15, 2, 1, 83}, {15, 3, 1, 86}})
    notes.push_back(n);
  return notes;
}

void Lead(std::vector<float>& mix) {
  // Played into its own buffer so that a soft echo can follow it.
  std::vector<float> dry(mix.size(), 0.f);
  for (const Note& n : Melody()) {
    Tone t;
    t.hz = MidiToHz(static_cast<float>(n.midi));
    t.seconds = n.beats * kBeatSeconds * 0.92f;
    t.gain = 0.2f;
    t.wave = Wave::Square;
    t.layer = Wave::Saw;
    t.layerGain = 0.5f;
    t.detuneCents = 7.f;
    t.envelope = {0.008f, 0.25f, 0.55f, 0.12f};
    t.cutoffHz = 3400.f;
    t.cutoffDrop = 0.45f;
    t.vibratoCents = 14.f;
    AddTone(dry, At(n.bar, n.beat), t, true);
  }
  const int delay = kBeat * 3 / 4;
  AddWrapped(mix, dry, 0);
  // Scaling happens in place, so the order matters: full level first, then 0.28 after 16537 frames
  // (three quarters of a beat), then 0.28 * 0.36, about 0.1, after twice that.
  for (auto& v : dry) v *= 0.28f;
  AddWrapped(mix, dry, delay);
  for (auto& v : dry) v *= 0.36f;
  AddWrapped(mix, dry, 2 * delay);
}

Tone BassTone() {
  Tone t;
  t.wave = Wave::Saw;
  t.layer = Wave::Square;
  t.layerGain = 0.4f;
  t.gain = 0.32f;
  t.cutoffHz = 900.f;
  t.cutoffDrop = 0.6f;
  t.resonance = 0.3f;
  t.envelope = {0.004f, 0.12f, 0.6f, 0.05f};
  return t;
}

// Root, a syncopated push, the octave and the fifth.
void BassBar(std::vector<float>& out, const Chord& chord) {
  // Pairs of beat and semitones above the root. For kAm, root 45, this plays 45, 45, 57, 45, 45,
  // 52.
  constexpr std::array<std::pair<float, int>, 6> kPattern{
      {{0.f, 0}, {0.75f, 0}, {1.5f, 12}, {2.f, 0}, {2.75f, 0}, {3.5f, 7}}};
  Tone t = BassTone();
  for (const auto& [beat, interval] : kPattern) {
    t.hz = MidiToHz(static_cast<float>(chord.root + interval));
    t.seconds = 0.42f * kBeatSeconds;
    AddTone(out, At(0, beat), t);
  }
}

// A bar that comes back unchanged whenever its chord does is rendered once and copied.
class BarCache {
 public:
  // Looks the chord up by its root and renders it if it is new. The render function is not part of
  // the key, so each instrument needs its own cache. Use the returned reference before the next
  // Get: adding a bar can move the vector's elements and leave it dangling.
  template <typename Render>
  const std::vector<float>& Get(const Chord& chord, Render render) {
    const int key = chord.root;
    for (const auto& [k, bar] : bars_)
      if (k == key) return bar;
    // The tail of a bar rings on into the next one.
    std::vector<float> bar(static_cast<std::size_t>(kBar * 2), 0.f);
    render(bar);
    bars_.emplace_back(key, std::move(bar));
    return bars_.back().second;
  }

 private:
  std::vector<std::pair<int, std::vector<float>>> bars_;
};

void PadBar(std::vector<float>& out, const Chord& chord, float gain) {
  for (const int midi : chord.triad) {
    Tone t;
    t.hz = MidiToHz(static_cast<float>(midi));
    t.seconds = 4.f * kBeatSeconds;
    t.gain = gain;
    t.wave = Wave::Saw;
    t.layer = Wave::Saw;
    t.layerGain = 0.8f;
    t.detuneCents = 11.f;
    t.envelope = {0.25f, 1.f, 0.8f, 0.45f};
    t.cutoffHz = 1500.f;
    AddTone(out, 0, t);
  }
}

void Pad(std::vector<float>& mix) {
  BarCache cache;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
    const bool breakdown = SectionOf(bar) == Section::Breakdown;
    const auto& rendered = cache.Get(chord, [&](std::vector<float>& out) { PadBar(out, chord, 0.055f); });
    // The breakdown boost is applied while mixing, not in the render, so loud and soft bars share
    // one cached copy: 0.055 * 1.6 = 0.088 in bars 8 to 11.
    AddWrapped(mix, rendered, At(bar, 0), breakdown ? 1.6f : 1.f);
  }
}

void Bass(std::vector<float>& mix) {
  BarCache cache;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
    if (SectionOf(bar) == Section::Breakdown && bar < 10) {
      // Long held roots while the drums rest.
      Tone t = BassTone();
      t.hz = MidiToHz(static_cast<float>(chord.root));
      t.seconds = 3.6f * kBeatSeconds;
      t.envelope = {0.02f, 0.8f, 0.5f, 0.3f};
      AddTone(mix, At(bar, 0), t, true);
      continue;
    }
    AddWrapped(mix, cache.Get(chord, [&](std::vector<float>& out) { BassBar(out, chord); }), At(bar, 0));
  }
}

void ArpeggioBar(std::vector<float>& out, const Chord& chord) {
  // Indices into the triad, played twice a bar in quarter-beat steps and an octave up. For kAm the
  // run is 69, 72, 76, 72, 69, 76, 72, 76.
  constexpr std::array<int, 8> kOrder{0, 1, 2, 1, 0, 2, 1, 2};
  for (int step = 0; step < 16; ++step) {
    Tone t;
    t.hz = MidiToHz(
        static_cast<float>(chord.triad[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(step % 8)])] + 12));
    t.seconds = 0.05f;
    t.gain = 0.055f;
    t.wave = Wave::Triangle;
    t.layer = Wave::Square;
    t.layerGain = 0.25f;
    t.envelope = {0.002f, 0.12f, 0.f, 0.1f};
    t.cutoffHz = 4000.f;
    t.cutoffDrop = 0.6f;
    AddTone(out, At(0, static_cast<float>(step) * 0.25f), t);
  }
}

void Arpeggio(std::vector<float>& mix) {
  BarCache cache;
  for (int bar = 4; bar < kBars; ++bar) {
    const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
    const float gain = SectionOf(bar) == Section::Breakdown ? 1.55f : 1.f;
    AddWrapped(mix, cache.Get(chord, [&](std::vector<float>& out) { ArpeggioBar(out, chord); }), At(bar, 0), gain);
  }
}

void Bells(std::vector<float>& mix) {
  for (int bar = 8; bar < 12; ++bar) {
    const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
    for (int i = 0; i < 2; ++i) {
      Bell b;
      // The top triad note on beat 0, then the middle one on beat 2, both two octaves up: 81 and
      // 77 for kDm.
      b.hz = MidiToHz(static_cast<float>(chord.triad[static_cast<std::size_t>(i == 0 ? 2 : 1)] + 24));
      b.seconds = 1.4f;
      b.gain = 0.06f;
      b.ratios = {1.f, 2.f, 3.01f, 4.2f};
      b.levels = {1.f, 0.35f, 0.15f, 0.08f};
      AddBell(mix, At(bar, static_cast<float>(i) * 2.f), b, true);
    }
  }
}

void Kick(std::vector<float>& mix, int at, float gain = 0.75f) {
  Tone t;
  t.hz = 160.f;
  t.endHz = 45.f;
  t.glideSeconds = 0.09f;
  t.seconds = 0.02f;
  t.gain = gain;
  t.envelope = {0.001f, 0.3f, 0.f, 0.2f};
  AddTone(mix, at, t, true);
}

// Filtered noise gives the rattle and a short falling tone the drum body, at 0.7 of the noise
// level so that gain scales both.
void Snare(std::vector<float>& mix, int at, float gain = 0.32f, std::uint32_t seed = 3U) {
  Burst noise;
  noise.seconds = 0.02f;
  noise.gain = gain;
  noise.mode = Filter::Mode::BandPass;
  noise.cutoffHz = 2200.f;
  noise.resonance = 0.2f;
  noise.envelope = {0.001f, 0.14f, 0.f, 0.14f};
  noise.seed = seed;
  AddBurst(mix, at, noise, true);
  Tone body;
  body.hz = 200.f;
  body.endHz = 160.f;
  body.glideSeconds = 0.05f;
  body.seconds = 0.01f;
  body.gain = gain * 0.7f;
  body.envelope = {0.001f, 0.08f, 0.f, 0.08f};
  AddTone(mix, at, body, true);
}

void Hat(std::vector<float>& mix, int at, bool open, float gain = 0.1f, std::uint32_t seed = 7U) {
  Burst b;
  b.seconds = 0.005f;
  b.gain = gain;
  b.cutoffHz = 7500.f;
  b.envelope = {0.001f, open ? 0.25f : 0.035f, 0.f, open ? 0.2f : 0.03f};
  b.seed = seed;
  AddBurst(mix, at, b, true);
}

void Crash(std::vector<float>& mix, int at) {
  Burst b;
  b.seconds = 0.01f;
  b.gain = 0.14f;
  b.cutoffHz = 4500.f;
  b.envelope = {0.001f, 1.4f, 0.f, 1.2f};
  b.seed = 11U;
  AddBurst(mix, at, b, true);
}

void Drums(std::vector<float>& mix) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Section section = SectionOf(bar);
    // Seeds depend only on the bar and step, so every render gives the same drums. The offsets
    // added below stay at 50 or less, under the spacing of 97, so two bars never share a derived
    // seed.
    const auto seed = static_cast<std::uint32_t>(bar * 97);
    if (section == Section::Breakdown && bar < 10) {
      for (int beat = 0; beat < 4; ++beat)
        Hat(mix, At(bar, static_cast<float>(beat) + 0.5f), false, 0.06f, seed + static_cast<std::uint32_t>(beat));
      Snare(mix, At(bar, 3.f), 0.14f, seed);
      continue;
    }
    if (section == Section::Breakdown) {
      // Four on the floor building back up, with a snare roll into the reprise.
      for (int beat = 0; beat < 4; ++beat) Kick(mix, At(bar, static_cast<float>(beat)));
      if (bar == 11) {
        // Sixteen hits swell from 0.08 to 0.2675, as the last step adds 0.2 * 15 / 16.
        for (int step = 0; step < 16; ++step)
          Snare(mix, At(bar, static_cast<float>(step) * 0.25f), 0.08f + 0.2f * static_cast<float>(step) / 16.f,
                seed + static_cast<std::uint32_t>(step));
      } else {
        Snare(mix, At(bar, 1.f));
        Snare(mix, At(bar, 3.f));
      }
      for (int step = 0; step < 8; ++step)
        Hat(mix, At(bar, static_cast<float>(step) * 0.5f), false, 0.08f, seed + static_cast<std::uint32_t>(step));
      continue;
    }
    // True for the answer and the reprise here, as the breakdown bars have already left through
    // continue.
    const bool busy = section != Section::Theme;
    Kick(mix, At(bar, 0.f));
    Kick(mix, At(bar, 2.f));
    if (busy) Kick(mix, At(bar, 1.5f), 0.55f);
    if (bar % 2 == 1) Kick(mix, At(bar, 2.5f), 0.55f);
    Snare(mix, At(bar, 1.f), 0.32f, seed);
    Snare(mix, At(bar, 3.f), 0.32f, seed + 1U);
    for (int step = 0; step < 8; ++step) {
      const bool open = step == 7 && bar % 2 == 1;
      Hat(mix, At(bar, static_cast<float>(step) * 0.5f), open, step % 2 ? 0.07f : 0.1f,
          seed + static_cast<std::uint32_t>(step));
      if (busy && step % 2 == 1) Hat(mix, At(bar, static_cast<float>(step) * 0.5f + 0.25f), false, 0.04f, seed + 50U);
    }
    if (bar == kBars - 1) {
      // A short fill that hands over to the top of the loop.
      Snare(mix, At(bar, 3.5f), 0.22f, seed + 2U);
      Snare(mix, At(bar, 3.75f), 0.26f, seed + 3U);
    }
  }
  // Marks the top of the loop and the start of the reprise.
  Crash(mix, At(0, 0.f));
  Crash(mix, At(12, 0.f));
}

void RenderMusic(std::vector<float>& mix) {
  Pad(mix);
  Bass(mix);
  Arpeggio(mix);
  Bells(mix);
  Drums(mix);
  Lead(mix);
  // Gentle saturation tames the drum peaks so the whole mix can sit louder.
  SoftLimit(mix, 2.f);
}

}  // namespace

void AddMusic(AssetBank& bank) { AddSynthesized(bank, "music", kFrames, RenderMusic, true); }

}  // namespace lw::art
