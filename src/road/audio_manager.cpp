/*
 * Points the music and effects players at their clips and starts, stops or steps them. All effects
 * pass through PlayEffect and share one player.
 */
#include "road/audio_manager.h"

#include "platform/audio.h"

namespace lw {

namespace {
void StepVolume(AudioSource* source, float value) {
  if (!source) return;
  const float next = source->volume + value;
  // At 0.95 a step of 0.1 is refused and the volume stays 0.95, not 1.
  if (next < 0.f || next > 1.f) return;
  source->SetVolume(next);
}
}  // namespace

void AudioManager::PlayEffect(const AudioClip* clip) {
  if (!soundSource) return;
  soundSource->clip = clip;
  soundSource->Play();
}

void AudioManager::PlayGameMusic() {
  if (!musicSource) return;
  musicSource->clip = gameMusic;
  musicSource->Play();
}

void AudioManager::PlayUIClick() { PlayEffect(uiClick); }

void AudioManager::PlayCollectSound() { PlayEffect(collect); }

void AudioManager::PlayLoseSound() { PlayEffect(loseSound); }

void AudioManager::PlayWinSound() {
  // Music has its own player, so it must be stopped separately; PlayLoseSound leaves it alone.
  StopGameMusic();
  PlayEffect(winSound);
}

void AudioManager::StopGameMusic() {
  if (musicSource) musicSource->Stop();
}

void AudioManager::SetSoundFxVolume(float value) { StepVolume(soundSource, value); }

void AudioManager::SetSoundMusicVolume(float value) { StepVolume(musicSource, value); }

}  // namespace lw
