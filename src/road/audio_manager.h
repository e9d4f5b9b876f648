// The game's music and sound effects. The effects player sounds one effect at a time: each
// effect loads its clip and starts the player from the beginning, cutting off what it played.
// The global mute works on the platform's master volume and is not part of this component.
//
// Every pointer is non-owning and may be null; a missing one skips only the call that needs it.
#pragma once

#include "platform/component.h"

namespace lw {

struct AudioClip;
class AudioSource;

class AudioManager : public Component {
 public:
  AudioSource* musicSource = nullptr;
  AudioSource* soundSource = nullptr;
  const AudioClip* gameMusic = nullptr;
  const AudioClip* uiClick = nullptr;
  const AudioClip* collect = nullptr;
  const AudioClip* winSound = nullptr;
  const AudioClip* loseSound = nullptr;

  // The music starts on the first frame and plays as long as the scene lives.
  void Start() override { PlayGameMusic(); }

  void PlayGameMusic();
  void PlayUIClick();
  void PlayCollectSound();
  void PlayLoseSound();
  void PlayWinSound();
  void StopGameMusic();
  // Steps (not levels): a step that would leave 0..1 is refused whole.
  void SetSoundFxVolume(float value);
  void SetSoundMusicVolume(float value);

 private:
  void PlayEffect(const AudioClip* clip);
};

}  // namespace lw
