/*
 * Plays clips through SDL_mixer, converting each one once to the device's format and keeping the
 * result in `chunks_`. Short clips are converted inside the call that first plays them. Long ones
 * are posted to `synthesizer_`, come back through `ready_` under `readyMutex_`, and are taken in
 * by `Pump`, which then starts the sources listed in `waiting_`; without calls to `Pump` they stay
 * silent. Clips and sources are known by their addresses, so they must stay alive and in place
 * while they are in use here.
 */
#include "backends/sdl/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/audio_clip.h"
#include "platform/log.h"

namespace lw::sdl {

namespace {
// Channels 0 to 7 go to sources, which leaves 8 to 31, 24 in all, for one-shots.
constexpr int kChannels = 32;
// The first channels belong to audio sources (mixer group 1), the rest serve one-shots (group 0).
constexpr int kSourceChannels = 8;
constexpr int kSourceGroup = 1;
constexpr int kOneShotGroup = 0;
}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Error(std::string("No sound: the audio device cannot be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log::Error(std::string("No sound: the audio device cannot be opened (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may run at another rate or channel count than was asked for, so the real values are
  // read back; `Convert` aims at these.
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
  // Playback stops before the chunks are freed, since a playing channel reads from its chunk. The
  // sample bytes belong to `chunks_`, not to SDL_mixer, and go with the map.
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_)
    if (converted.chunk) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes mono 16-bit samples by value so that it can free them before the conversion runs. Empty
// input or a failed conversion gives an empty result, which `Adopt` turns into a clip without a
// chunk.
std::vector<std::uint8_t> MixerOutput::Convert(const AudioClip& clip, std::vector<std::int16_t> samples) const {
  if (samples.empty()) return {};
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(deviceChannels_),
                        frequency_) < 0) {
    log::Error("The clip " + clip.name + " cannot be converted for the audio device: " + SDL_GetError());
    return {};
  }
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  // SDL converts in place, so the buffer must hold `len_mult` times the input. From mono to stereo
  // at the same rate, 1000 samples are 2000 bytes, the buffer is 4000 bytes and the result fills
  // it.
  std::vector<std::uint8_t> work(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), samples.data(), bytes);
  std::vector<std::int16_t>().swap(samples);  // `= {}` would keep its capacity
  cvt.len = static_cast<int>(bytes);
  cvt.buf = work.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    log::Error("The clip " + clip.name + " cannot be converted for the audio device: " + SDL_GetError());
    return {};
  }
  // The conversion needs room for its widest step; what is kept is only what it made. Where that
  // fills the room (mono to stereo at the same rate) the work buffer is kept as it is, so the
  // clip is never held twice.
  const auto size = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
  if (size == work.size()) return work;
  return {work.begin(), work.begin() + static_cast<std::ptrdiff_t>(size)};
}

void MixerOutput::Adopt(const AudioClip& clip, std::vector<std::uint8_t> bytes) {
  Converted& converted = chunks_[&clip];
  converted.beingMade = false;
  // The bytes move into the map entry before the chunk is made, because `Mix_QuickLoad_RAW` keeps
  // a pointer to them and makes no copy. They must stay untouched as long as the chunk exists.
  converted.bytes = std::move(bytes);
  if (!converted.bytes.empty())
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
}

// Null means either that the clip is still being made or that its conversion failed; `IsBeingMade`
// tells the two apart. A failed clip keeps its entry, so it is not tried again.
Mix_Chunk* MixerOutput::ChunkOf(const AudioClip& clip) {
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.chunk;
  if (clip.Seconds() < kSynthesizeAheadSeconds) {
    Adopt(clip, Convert(clip, clip.Synthesize()));
    return chunks_[&clip].chunk;
  }
  // Marked before the job is posted, so that a second request finds the entry and does not post
  // the same clip again.
  chunks_[&clip].beingMade = true;
  synthesizer_.Post([this, &clip] {
    // The slow work is done outside the lock, which covers just the hand-over. `chunks_` has no
    // lock and is therefore left to `Pump`.
    auto bytes = Convert(clip, clip.Synthesize());
    const std::lock_guard lock(readyMutex_);
    ready_.emplace_back(&clip, std::move(bytes));
  });
  return nullptr;
}

void MixerOutput::Pump() {
  decltype(ready_) ready;
  {
    // Swapping the list out keeps the lock short and lets jobs add results while these are
    // adopted.
    const std::lock_guard lock(readyMutex_);
    ready.swap(ready_);
  }
  if (ready.empty()) return;
  for (auto& [clip, bytes] : ready) Adopt(*clip, std::move(bytes));
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (IsBeingMade(*it->second.clip)) {
      ++it;
      continue;
    }
    const AudioSource& source = *it->first;
    // Copied before the erase destroys the entry. Erasing here also keeps the iterator valid, as
    // `Play` erases the source's entry itself. `Play` adds no new one, because the clip is no
    // longer being made.
    const Waiting waiting = it->second;
    it = waiting_.erase(it);
    Play(source, *waiting.clip, waiting.volume, waiting.loop);
  }
}

bool MixerOutput::IsWaiting(const AudioSource& source) const { return waiting_.contains(&source); }

bool MixerOutput::IsBeingMade(const AudioClip& clip) const {
  const auto it = chunks_.find(&clip);
  return it != chunks_.end() && it->second.beingMade;
}

int MixerOutput::FindChannel(const AudioSource& source) const {
  auto it = sourceChannels_.find(&source);
  return it == sourceChannels_.end() ? -1 : it->second;
}

// Gives a source its channel on first use, and the source keeps it from then on. The eighth source
// gets channel 7; for the ninth, `min(8, 7)` gives channel 7 again.
int MixerOutput::ChannelOf(const AudioSource& source) {
  if (int channel = FindChannel(source); channel >= 0) return channel;
  const int next = static_cast<int>(sourceChannels_.size());
  // More sources than channels set aside: the last one is shared rather than none heard.
  const int channel = std::min(next, kSourceChannels - 1);
  sourceChannels_.emplace(&source, channel);
  return channel;
}

void MixerOutput::ApplyVolume(int channel) {
  // The product is clamped before the headroom is applied, so a loud source cannot eat into it: a
  // volume of 1.5 with a master of 1 counts as 1.
  const float v = std::clamp(volumes_[static_cast<std::size_t>(channel)] * master_, 0.f, 1.f);
  Mix_Volume(channel, static_cast<int>(std::lround(v * kMixHeadroom * MIX_MAX_VOLUME)));
}

void MixerOutput::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
  const int channel = ChannelOf(source);
  // A new request replaces the one the source was still waiting for, so `Pump` will not start the
  // older clip over it.
  waiting_.erase(&source);
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) {
    // What the source played stops now, as it would for a clip that is ready.
    Mix_HaltChannel(channel);
    // A clip that failed to convert is not queued, as no chunk will come for it.
    if (IsBeingMade(clip)) waiting_[&source] = {&clip, volume, loop};
    return;
  }
  volumes_[static_cast<std::size_t>(channel)] = volume;
  ApplyVolume(channel);
  // Playing on a busy channel halts what it played: the cut-off the effects player relies on.
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

// A one-shot is not queued: if its clip is still being made, this call is silent, though it does
// get the making started.
void MixerOutput::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kOneShotGroup);
  // All busy: the one-shot that has played longest makes room.
  if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
  if (channel < 0) return;
  volumes_[static_cast<std::size_t>(channel)] = volume;
  // Overwrites the former owner, so a later `Stop` of that source leaves this sound alone.
  oneShotOwners_[static_cast<std::size_t>(channel)] = &source;
  ApplyVolume(channel);
  Mix_PlayChannel(channel, chunk, 0);
}

void MixerOutput::Stop(const AudioSource& source) {
  // Dropped first, or `Pump` would start the clip after the source was stopped.
  waiting_.erase(&source);
  if (int channel = FindChannel(source); channel >= 0) Mix_HaltChannel(channel);
  for (std::size_t ch = 0; ch < oneShotOwners_.size(); ++ch)
    if (oneShotOwners_[ch] == &source) {
      Mix_HaltChannel(static_cast<int>(ch));
      oneShotOwners_[ch] = nullptr;
    }
}

void MixerOutput::SetVolume(const AudioSource& source, float volume) {
  // `Pump` hands the stored volume to `Play`, which would otherwise undo this change. One-shots
  // already playing keep the volume they started with.
  if (auto it = waiting_.find(&source); it != waiting_.end()) it->second.volume = volume;
  const int channel = ChannelOf(source);
  volumes_[static_cast<std::size_t>(channel)] = volume;
  ApplyVolume(channel);
}

void MixerOutput::SetMasterVolume(float volume) {
  // The channels' own volumes in `volumes_` are left as they are, so raising the master again from
  // 0 brings back the former balance.
  master_ = std::clamp(volume, 0.f, 1.f);
  for (int channel = 0; channel < kChannels; ++channel) ApplyVolume(channel);
}

// Paused channels still count as playing for `Mix_Playing`, so `IsPlaying` does not turn false
// during a hold.
void MixerOutput::Hold() { Mix_Pause(-1); }

void MixerOutput::LetGo() { Mix_Resume(-1); }

bool MixerOutput::IsPlaying(const AudioSource& source) const {
  const int channel = FindChannel(source);
  // A source waiting for its clip counts as playing, so a caller that polls does not take it for
  // finished. One-shots are not counted.
  return IsWaiting(source) || (channel >= 0 && Mix_Playing(channel) != 0);
}

}  // namespace lw::sdl
