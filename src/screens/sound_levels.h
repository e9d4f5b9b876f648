// The sound as the player leaves it: the switch that turns it off, and the music's and the
// effects' own levels, set on the settings popup in steps and kept in the save, so that the next
// launch (or the page's next load) sounds as this one did.
#pragma once

#include <vector>

#include "platform/component.h"

namespace lw {

class AudioSource;
class Label;
class SoundMarks;

class SoundLevels : public Component {
 public:
  // A level's step, in percent.
  static constexpr int kStep = 10;

  // Non-owning, set by the scene; any may be null.
  AudioSource* music = nullptr;
  std::vector<AudioSource*> effects;
  Label* musicLevel = nullptr;
  Label* effectsLevel = nullptr;
  SoundMarks* marks = nullptr;

  // In the first frame, with the music's first note: the saved switch and levels. (The switches
  // keep theirs through SoundMarks.)
  void Start() override;

  void MusicDown() { StepMusic(-kStep); }
  void MusicUp() { StepMusic(kStep); }
  void EffectsDown() { StepEffects(-kStep); }
  void EffectsUp() { StepEffects(kStep); }

  int musicPercent() const { return music_; }
  int effectsPercent() const { return effects_; }

 private:
  void StepMusic(int step);
  void StepEffects(int step);
  void Apply();
  int music_ = 100;
  int effects_ = 100;
};

}  // namespace lw
