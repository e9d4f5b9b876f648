// Makes the audio model heard through SDL2_mixer. Each audio source gets a channel of its own,
// so playing on a source cuts off only what that source was playing; one-shots take any free
// channel of the rest. Clips are converted to the device's format once and kept, in a buffer of
// their converted size; the clip's own samples are not kept beside them. A long clip (the music)
// is synthesized on a worker so that no frame waits for it: a source asked to play it starts when
// Pump() finds it ready.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/worker.h"

struct Mix_Chunk;

namespace lw::sdl {

class MixerOutput final : public AudioOutput {
 public:
  // Opens the audio device. When there is none: one log line, null, and the game stays silent.
  static std::unique_ptr<MixerOutput> Open();
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
  void Stop(const AudioSource& source) override;
  void SetVolume(const AudioSource& source, float volume) override;
  void SetMasterVolume(float volume) override;
  // True also while the clip it was asked to play is still being made.
  bool IsPlaying(const AudioSource& source) const override;

  // Holds every channel where it is while the window is away, and lets them go on.
  void Hold();
  void LetGo();

  // Starts what waited for a clip that the worker has finished; main thread, once a frame.
  void Pump();
  // Until Pump() has taken the clip from the worker.
  bool IsBeingMade(const AudioClip& clip) const;
  // Clips at least this long are made on the worker.
  static constexpr float kSynthesizeAheadSeconds = 2.f;

  // The device's sample rate and channel count, as opened.
  int frequency() const { return frequency_; }
  int channelCount() const { return deviceChannels_; }
  std::size_t clipsConverted() const { return chunks_.size(); }

 private:
  MixerOutput(int frequency, std::uint16_t format, int channels);
  struct Converted {
    std::vector<std::uint8_t> bytes;  // the chunk points into these
    Mix_Chunk* chunk = nullptr;
    bool beingMade = false;  // on the worker
  };
  // Null while a long clip is being made (or when it cannot be converted).
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  std::vector<std::uint8_t> Convert(const AudioClip& clip, std::vector<std::int16_t> samples) const;
  void Adopt(const AudioClip& clip, std::vector<std::uint8_t> bytes);
  bool IsWaiting(const AudioSource& source) const;
  int ChannelOf(const AudioSource& source);
  int FindChannel(const AudioSource& source) const;
  void ApplyVolume(int channel);

  int frequency_;
  std::uint16_t format_;
  int deviceChannels_;
  float master_ = 1.f;
  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::unordered_map<const AudioSource*, int> sourceChannels_;
  // Per mixer channel: its own volume before the global one, and the source that owns a one-shot.
  std::vector<float> volumes_;
  std::vector<const AudioSource*> oneShotOwners_;
  // A source's play that waits for its clip, and the clips the worker has finished.
  struct Waiting {
    const AudioClip* clip;
    float volume;
    bool loop;
  };
  std::unordered_map<const AudioSource*, Waiting> waiting_;
  std::mutex readyMutex_;
  std::vector<std::pair<const AudioClip*, std::vector<std::uint8_t>>> ready_;
  Worker synthesizer_{Worker::AtStop::Drop};  // last: stops before what its jobs reach goes
};

}  // namespace lw::sdl
