/*
 * Passes the audio model's calls on to the page, which knows sources and clips by number. SourceId
 * and ClipId hand out those numbers at first use. While the page's audio is not ready, loops wait
 * in a map that Stop, SetVolume and IsPlaying also consult, and Step starts them once it is.
 */
#include "backends/web/web_audio.h"

#include "platform/audio_clip.h"

extern "C" {
// backends/web/page_library.js
int lw_audio_ready();
void lw_audio_add_clip(int id, int rate, int frames, const void* samples);
void lw_audio_play(int source, int clip, float volume, int loop, int oneShot);
void lw_audio_stop(int source);
void lw_audio_volume(int source, float volume);
int lw_audio_playing(int source);
}

namespace lw::web {

int WebAudio::SourceId(const AudioSource& source) {
  // The size is read before the insertion, so a new source gets the next number from 0, and a
  // known one keeps its own.
  return sources_.try_emplace(&source, static_cast<int>(sources_.size())).first->second;
}

int WebAudio::ClipId(const AudioClip& clip) {
  // The page keeps every clip it is given: each crosses over once.
  if (auto it = clips_.find(&clip); it != clips_.end()) return it->second;
  const auto& samples = clip.Samples();
  const int id = static_cast<int>(clips_.size());
  lw_audio_add_clip(id, clip.sampleRate, static_cast<int>(samples.size()), samples.data());
  clips_.emplace(&clip, id);
  return id;
}

void WebAudio::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
  if (!lw_audio_ready()) {
    // A sound of the moment is lost to a silent page; a loop is owed.
    if (loop) waitingLoops_[&source] = {&clip, volume};
    return;
  }
  // The new sound replaces a loop still owed to this source, which Step would otherwise start over
  // it.
  waitingLoops_.erase(&source);
  lw_audio_play(SourceId(source), ClipId(clip), volume, loop ? 1 : 0, 0);
}

void WebAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
  if (!lw_audio_ready()) return;
  lw_audio_play(SourceId(source), ClipId(clip), volume, 0, 1);
}

void WebAudio::Stop(const AudioSource& source) {
  waitingLoops_.erase(&source);
  if (lw_audio_ready()) lw_audio_stop(SourceId(source));
}

void WebAudio::SetVolume(const AudioSource& source, float volume) {
  // An owed loop must start at the latest volume, not the one it was asked for with.
  if (auto it = waitingLoops_.find(&source); it != waitingLoops_.end()) it->second.volume = volume;
  if (lw_audio_ready()) lw_audio_volume(SourceId(source), volume);
}

void WebAudio::SetMasterVolume(float volume) {
  master_ = volume;
  // Marked unsent so that Step sends it now if audio is ready, or at the first later call that
  // finds it so.
  masterSent_ = false;
  Step();
}

bool WebAudio::IsPlaying(const AudioSource& source) const {
  if (waitingLoops_.count(&source)) return true;
  auto it = sources_.find(&source);
  // Looks the source up without numbering it; one the page has never heard of is not playing.
  return it != sources_.end() && lw_audio_ready() && lw_audio_playing(it->second);
}

void WebAudio::Step() {
  if (!lw_audio_ready()) return;
  if (!masterSent_) {
    // Source numbers start at 0, which leaves -1 to mean the master gain. It is sent before the
    // owed loops start, so they do not begin at another level.
    lw_audio_volume(-1, master_ * kMixHeadroom);
    masterSent_ = true;
  }
  auto waiting = std::move(waitingLoops_);
  waitingLoops_.clear();
  for (const auto& [source, loop] : waiting) lw_audio_play(SourceId(*source), ClipId(*loop.clip), loop.volume, 1, 0);
}

}  // namespace lw::web
