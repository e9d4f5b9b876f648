#include "backends/sdl/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio_clip.h"
#include "platform/log.h"

namespace lw::sdl {

namespace {
constexpr int kChannels = 32;
// The first channels belong to audio sources (mixer group 1), the rest serve one-shots (group 0).
constexpr int kSourceChannels = 8;
constexpr int kSourceGroup = 1;
constexpr int kOneShotGroup = 0;
}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("No sound: the audio device cannot be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Error(std::string("No sound: the audio device cannot be opened (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<MixerOutput>(new MixerOutput(frequency, format, channels));
}

MixerOutput::MixerOutput(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels) {
  Mix_AllocateChannels(kChannels);
  Mix_GroupChannels(0, kSourceChannels - 1, kSourceGroup);
  Mix_GroupChannels(kSourceChannels, kChannels - 1, kOneShotGroup);
  volumes_.assign(kChannels, 1.f);
  oneShotOwners_.assign(kChannels, nullptr);
}

MixerOutput::~MixerOutput() {
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_)
    if (converted.chunk) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::ChunkOf(const AudioClip& clip) {
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.chunk;
  Converted& converted = chunks_[&clip];
  const auto& samples = clip.Samples();
  if (samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(deviceChannels_),
                        frequency_) < 0) {
    Log::Error("The clip " + clip.name + " cannot be converted for the audio device: " + SDL_GetError());
    return nullptr;
  }
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  converted.bytes.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted.bytes.data(), samples.data(), bytes);
  cvt.len = static_cast<int>(bytes);
  cvt.buf = converted.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("The clip " + clip.name + " cannot be converted for the audio device: " + SDL_GetError());
    converted.bytes.clear();
    return nullptr;
  }
  converted.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  return converted.chunk;
}

int MixerOutput::FindChannel(const AudioSource& source) const {
  auto it = sourceChannels_.find(&source);
  return it == sourceChannels_.end() ? -1 : it->second;
}

int MixerOutput::ChannelOf(const AudioSource& source) {
  if (int channel = FindChannel(source); channel >= 0) return channel;
  const int next = static_cast<int>(sourceChannels_.size());
  // More sources than channels set aside: the last one is shared rather than none heard.
  const int channel = std::min(next, kSourceChannels - 1);
  sourceChannels_.emplace(&source, channel);
  return channel;
}

void MixerOutput::ApplyVolume(int channel) {
  const float v = std::clamp(volumes_[static_cast<std::size_t>(channel)] * master_, 0.f, 1.f);
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerOutput::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
  const int channel = ChannelOf(source);
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  volumes_[static_cast<std::size_t>(channel)] = volume;
  ApplyVolume(channel);
  // Playing on a busy channel halts what it played: the cut-off the effects player relies on.
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerOutput::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kOneShotGroup);
  // All busy: the one-shot that has played longest makes room.
  if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
  if (channel < 0) return;
  volumes_[static_cast<std::size_t>(channel)] = volume;
  oneShotOwners_[static_cast<std::size_t>(channel)] = &source;
  ApplyVolume(channel);
  Mix_PlayChannel(channel, chunk, 0);
}

void MixerOutput::Stop(const AudioSource& source) {
  if (int channel = FindChannel(source); channel >= 0) Mix_HaltChannel(channel);
  for (std::size_t ch = 0; ch < oneShotOwners_.size(); ++ch)
    if (oneShotOwners_[ch] == &source) {
      Mix_HaltChannel(static_cast<int>(ch));
      oneShotOwners_[ch] = nullptr;
    }
}

void MixerOutput::SetVolume(const AudioSource& source, float volume) {
  const int channel = ChannelOf(source);
  volumes_[static_cast<std::size_t>(channel)] = volume;
  ApplyVolume(channel);
}

void MixerOutput::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.f, 1.f);
  for (int channel = 0; channel < kChannels; ++channel) ApplyVolume(channel);
}

bool MixerOutput::IsPlaying(const AudioSource& source) const {
  const int channel = FindChannel(source);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace lw::sdl
