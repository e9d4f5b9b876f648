#include "services/share_score.h"

#include <optional>
#include <utility>

#include "frame/configuration.h"
#include "frame/pref_keys.h"
#include "platform/analytics.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/owner_only_file.h"
#include "platform/scene.h"
#include "platform/screen_capture.h"

namespace lw {

void ShareScore::BuildText() {
  // The stored high score, not the run just ended.
  shareText = "I Challenge You To Beat My High Score Of " + std::to_string(scene().prefs().GetInt(keys::kHighScore)) +
              " In Lanewise!";
}

void ShareScore::ShareWithCapture() {
  BuildText();
  StartCoroutine(TakeScreenshotAndShare());
}

void ShareScore::ShareWithoutCapture() {
  BuildText();
  StartCoroutine(ShareTextOnly());
}

Routine ShareScore::TakeScreenshotAndShare() {
  // The frame with all its interface has to be drawn before the screen is read.
  co_await WaitForEndOfFrame{};
  const Services& services = scene().services();
  std::optional<RgbImage> image;
  if (services.capture) image = services.capture->Capture();
  if (!image) {
    log::Error("Share: the screen cannot be captured");
    co_return;
  }
  const std::string path = JoinPath(services.cacheFolder, kScreenshotFile);
  std::string error;
  if (!EnsureOwnFolder(services.cacheFolder, error)) {
    log::Error("Share: " + error);
    co_return;
  }
  // The full-screen picture goes before the sheet opens: it is large, and no longer needed.
  const PngSave saved = SavePng(*services.capture, std::move(*image), path, error);
  image.reset();
  if (saved == PngSave::NotEncoded) {
    log::Error("Share: the screenshot cannot be encoded");
    co_return;
  }
  if (saved == PngSave::NotWritten) {
    log::Error("Share: " + error);
    co_return;
  }
  if (ShareSheet* sheet = services.shareSheet) {
    ShareRequest request;
    request.AddFile(path)
        .SetSubject(config::kShareSubject)
        .SetText(shareText)
        .SetUrl(config::kShareLink)
        .SetCallback(&ShareScore::OnShareResult);
    sheet->Open(std::move(request));
  }
  if (CounterAnalytics* counters = services.counters) counters->LogEvent("Share_Score_SS", "Times_Shared_SS", 1);
}

Routine ShareScore::ShareTextOnly() {
  co_await WaitForEndOfFrame{};
  const Services& services = scene().services();
  if (ShareSheet* sheet = services.shareSheet) {
    ShareRequest request;
    request.SetSubject(config::kShareSubject)
        .SetText(shareText)
        .SetUrl(config::kShareLink)
        .SetCallback(&ShareScore::OnShareResult);
    sheet->Open(std::move(request));
  }
  if (CounterAnalytics* counters = services.counters) counters->LogEvent("Share_Score", "Times_Shared_NoSS", 1);
}

void ShareScore::OnShareResult(ShareResult result, const std::string& app) {
  // Only noted: the event has gone already, and a cancelled share still counts.
  log::Info(std::string("Share result: ") + ShareResultName(result) + ", selected app: " + app);
}

}  // namespace lw
