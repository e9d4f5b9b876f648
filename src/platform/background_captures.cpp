#include "platform/background_captures.h"

#include <utility>

#include "platform/main_thread_queue.h"

namespace lw {

BackgroundCaptures::BackgroundCaptures(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

BackgroundCaptures::~BackgroundCaptures() {
  writer_.Stop();
  *alive_ = false;
}

void BackgroundCaptures::Keep(ScreenCapture& capture, RgbImage image, const std::string& path,
                              const ScreenCapture::Saved& saved) {
  // The picture moves in whole: a full screen is megabytes, copied neither here nor on the thread.
  auto picture = std::make_shared<RgbImage>(std::move(image));
  writer_.Post([this, &capture, picture, path, saved, alive = alive_] {
    const std::string file = SaveCaptureFile(capture, std::move(*picture), path);
    if (file.empty() || !saved) return;
    mainThread_.Post([saved, alive, file] {
      if (*alive) saved(file);
    });
  });
}

}  // namespace lw
