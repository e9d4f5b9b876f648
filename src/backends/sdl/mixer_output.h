// Makes the audio model heard through SDL2_mixer. Each audio source gets a channel of its own,
// so playing on a source cuts off only what that source was playing; one-shots take any free
// channel of the rest. Clips are converted to the device's format once and kept.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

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
  bool IsPlaying(const AudioSource& source) const override;

  // The device's sample rate and channel count, as opened.
  int frequency() const { return frequency_; }
  int channelCount() const { return deviceChannels_; }
  std::size_t clipsConverted() const { return chunks_.size(); }

 private:
  MixerOutput(int frequency, std::uint16_t format, int channels);
  struct Converted {
    std::vector<std::uint8_t> bytes;  // the chunk points into these
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkOf(const AudioClip& clip);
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
};

}  // namespace lw::sdl
