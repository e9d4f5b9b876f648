#include "platform/screen_capture.h"

#include "platform/file_io.h"
#include "platform/log.h"

namespace lw {

PngSave SavePng(ScreenCapture& capture, RgbImage image, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> png = capture.EncodePng(image);
  image = RgbImage{};
  if (png.empty()) return PngSave::NotEncoded;
  return WriteFileBytes(path, png, error) ? PngSave::Saved : PngSave::NotWritten;
}

bool SaveCaptureFile(ScreenCapture& capture, RgbImage image, const std::string& path) {
  std::string error;
  switch (SavePng(capture, std::move(image), path, error)) {
    case PngSave::NotEncoded:
      log::Error("Screen capture could not be encoded as PNG");
      return false;
    case PngSave::NotWritten:
      log::Error("Screen capture could not be written to " + path);
      return false;
    case PngSave::Saved:
      log::Info("Screen capture saved to " + path);
      return true;
  }
  return false;
}

void ScreenCapture::Keep(RgbImage image, const std::string& path, const std::function<void()>& saved) {
  if (SaveCaptureFile(*this, std::move(image), path) && saved) saved();
}

}  // namespace lw
