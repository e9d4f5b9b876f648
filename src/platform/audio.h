// The audio model: sources that play clips with a volume, and one global volume. The model
// records what is played (for tests and the console's dump); an AudioOutput, when one is
// attached, makes it heard. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

namespace lw {

struct AudioClip;
class AudioSource;

// Every sound at most this share of full scale, in the window's mixer and on the page. The game's
// clips each peak at -3 dBFS, and at most three sound at once (the music, an effect, a one-shot
// such as a purchase's): at this share even their peaks on top of one another stay below full
// scale, so nothing clips whatever the levels. 59 of the mixer's 128 steps, so a clip's samples
// scale exactly.
inline constexpr float kMixHeadroom = 59.f / 128.f;

// Implemented by the mixer backend. Calls come from the main thread.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `clip` on the channel of `source`, cutting off what that channel played.
  virtual void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
  // A one-shot layered over the source's channel.
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void SetVolume(const AudioSource& source, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
};

struct PlayedSound {
  std::string source;
  std::string clip;
};

class AudioSystem {
 public:
  float volume() const { return volume_; }
  void SetVolume(float volume);
  void SetOutput(AudioOutput* output);  // non-owning; may be null (silence)
  AudioOutput* output() const { return output_; }

  void Record(const AudioSource& source, const AudioClip& clip);
  // What was played since the last call.
  std::vector<PlayedSound> TakePlayed();
  const std::vector<PlayedSound>& played() const { return played_; }

 private:
  float volume_ = 1.f;
  AudioOutput* output_ = nullptr;
  std::vector<PlayedSound> played_;
};

class AudioSource : public Component {
 public:
  // Name used in records and the dump: the field the scene wires the source to.
  std::string label;
  const AudioClip* clip = nullptr;  // non-owning
  float volume = 1.f;
  bool loop = false;

  // Plays `clip` from its start, cutting off what this source was playing.
  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);
  void SetVolume(float value);
  bool isPlaying() const;

 private:
  bool playing_ = false;  // what the model knows without an output: a started, unstopped clip
  double startedAt_ = 0.0;
};

}  // namespace lw
