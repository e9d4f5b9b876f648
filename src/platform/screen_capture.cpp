/*
 * Encodes a picture in memory before touching the disk, so a failed encoding leaves any earlier
 * file in place.
 */
#include "platform/screen_capture.h"

#include "platform/file_io.h"

namespace lw {

PngSave SavePng(ScreenCapture& capture, RgbImage image, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> png = capture.EncodePng(image);
  image = RgbImage{};
  if (png.empty()) return PngSave::NotEncoded;
  return WriteFileBytes(path, png, error) ? PngSave::Saved : PngSave::NotWritten;
}

}  // namespace lw
