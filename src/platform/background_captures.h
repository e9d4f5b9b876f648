// Saves the player's captures on a thread of its own: encoding a full screen as PNG takes tens of
// milliseconds, which on the frame's thread made the game catch up frames after each capture.
// What follows a saved capture (its notice) runs on the main thread, through `mainThread`, and only
// while this object lives. Captures still waiting when it goes are saved first.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/screen_capture.h"
#include "platform/worker.h"

namespace lw {

class MainThreadQueue;

class BackgroundCaptures {
 public:
  // `mainThread` must outlive this object.
  explicit BackgroundCaptures(MainThreadQueue& mainThread);
  ~BackgroundCaptures();
  BackgroundCaptures(const BackgroundCaptures&) = delete;
  BackgroundCaptures& operator=(const BackgroundCaptures&) = delete;

  // As ScreenCapture::Keep; `capture`'s EncodePng runs on the writer's thread, and `capture` must
  // outlive this object.
  void Keep(ScreenCapture& capture, RgbImage image, const std::string& path, const ScreenCapture::Saved& saved);

 private:
  MainThreadQueue& mainThread_;
  // Read and cleared on the main thread only: a notice posted for a capture saved as this object
  // went must not run after it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Worker writer_;  // last: stops first, saving what waits
};

}  // namespace lw
