#include "platform/audio.h"

#include "platform/audio_clip.h"
#include "platform/scene.h"

namespace lw {

void AudioSystem::SetVolume(float volume) {
  volume_ = volume;
  if (output_) output_->SetMasterVolume(volume);
}

void AudioSystem::SetOutput(AudioOutput* output) {
  output_ = output;
  if (output_) output_->SetMasterVolume(volume_);
}

void AudioSystem::Record(const AudioSource& source, const AudioClip& clip) {
  // Nobody may ever take the record (a bot session): keep only the latest plays.
  constexpr std::size_t kKept = 4096;
  if (played_.size() >= kKept) played_.erase(played_.begin(), played_.begin() + kKept / 2);
  played_.push_back({source.label.empty() ? source.gameObject().name : source.label, clip.name});
}

std::vector<PlayedSound> AudioSystem::TakePlayed() {
  std::vector<PlayedSound> out;
  out.swap(played_);
  return out;
}

void AudioSource::Play() {
  if (!clip) return;
  AudioSystem& audio = scene().audio();
  audio.Record(*this, *clip);
  playing_ = true;
  startedAt_ = scene().clock().exactTime();
  if (audio.output()) audio.output()->Play(*this, *clip, volume, loop);
}

void AudioSource::Stop() {
  playing_ = false;
  if (AudioOutput* out = scene().audio().output()) out->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  AudioSystem& audio = scene().audio();
  audio.Record(*this, oneShot);
  if (audio.output()) audio.output()->PlayOneShot(*this, oneShot, volume * volumeScale);
}

void AudioSource::SetVolume(float value) {
  volume = value;
  if (AudioOutput* out = scene().audio().output()) out->SetVolume(*this, value);
}

// The model's own view, not the mixer's: game logic must not depend on the audio device, or a
// run in the window and its replay headless would part ways.
bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  return loop || scene().clock().exactTime() - startedAt_ < static_cast<double>(clip->Seconds());
}

}  // namespace lw
