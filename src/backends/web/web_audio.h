// Makes the audio model heard through Web Audio. Each audio source has a gain node of its own
// (playing on a source cuts off only what it played); one-shots layer over it. Browsers keep a
// page silent until the player touches it: until the first tap has started the AudioContext
// nothing is heard, and a looping clip asked for before then (the music) starts once it runs.
// The master gain leaves the window's headroom (platform/audio.h), so the page never clips either.
#pragma once

#include <unordered_map>

#include "platform/audio.h"

namespace lw::web {

class WebAudio final : public AudioOutput {
 public:
  void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
  void Stop(const AudioSource& source) override;
  void SetVolume(const AudioSource& source, float volume) override;
  void SetMasterVolume(float volume) override;
  bool IsPlaying(const AudioSource& source) const override;

  // Once a frame: starts the loops that were asked for before sound was allowed.
  void Step();

 private:
  struct Waiting {
    const AudioClip* clip = nullptr;
    float volume = 1.f;
  };
  int SourceId(const AudioSource& source);
  int ClipId(const AudioClip& clip);

  std::unordered_map<const AudioSource*, int> sources_;
  std::unordered_map<const AudioClip*, int> clips_;
  std::unordered_map<const AudioSource*, Waiting> waitingLoops_;
  float master_ = 1.f;
  bool masterSent_ = false;
};

}  // namespace lw::web
