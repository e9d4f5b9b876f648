/*
 * Restores the saved switch and both levels at the start, then changes the levels in steps. Each
 * step clamps, saves and ends in Apply, which writes the kept percentages to the sources and
 * labels, so all of them move together. The switch works on the global volume instead, so turning
 * sound off leaves both levels as they were.
 */
#include "screens/sound_levels.h"

#include <algorithm>
#include <string>

#include "frame/pref_keys.h"
#include "platform/audio.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/sound_marks.h"

namespace lw {

namespace {
// A saved level, kept to 0..100 whatever the save holds; full when none was saved.
int SavedLevel(const KeyValueStore& prefs, const char* key) {
  // A saved 140 becomes 100 and a saved -5 becomes 0.
  return prefs.HasKey(key) ? std::clamp(prefs.GetInt(key), 0, 100) : 100;
}

std::string Percent(int level) { return std::to_string(level) + "%"; }
}  // namespace

void SoundLevels::Start() {
  KeyValueStore& prefs = scene().prefs();
  music_ = SavedLevel(prefs, keys::kMusicVolume);
  effects_ = SavedLevel(prefs, keys::kEffectsVolume);
  if (prefs.GetInt(keys::kSoundOff) == 1) {
    scene().audio().SetVolume(0.f);
    // Must follow SetVolume: the marks read the global volume.
    if (marks) marks->ShowVolume();
  }
  Apply();
}

void SoundLevels::StepMusic(int step) {
  const int level = std::clamp(music_ + step, 0, 100);
  // At 100 a step up clamps back to 100, and nothing is saved.
  if (level == music_) return;
  music_ = level;
  scene().prefs().SetInt(keys::kMusicVolume, music_);
  Apply();
}

void SoundLevels::StepEffects(int step) {
  const int level = std::clamp(effects_ + step, 0, 100);
  if (level == effects_) return;
  effects_ = level;
  scene().prefs().SetInt(keys::kEffectsVolume, effects_);
  Apply();
}

void SoundLevels::Apply() {
  if (music) music->SetVolume(static_cast<float>(music_) / 100.f);
  for (AudioSource* source : effects)
    if (source) source->SetVolume(static_cast<float>(effects_) / 100.f);
  if (musicLevel) musicLevel->text = Percent(music_);
  if (effectsLevel) effectsLevel->text = Percent(effects_);
}

}  // namespace lw
