/*
 * Turns a captured picture into a PNG file by two routes: SavePng hands its outcome back as a
 * code, while SaveCaptureFile logs it and returns the path, which Keep passes on. Both encode the
 * whole PNG in memory first, so a failed encoding touches no image file.
 */
#include "platform/screen_capture.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/owner_only_file.h"

namespace lw {

PngSave SavePng(ScreenCapture& capture, RgbImage image, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> png = capture.EncodePng(image);
  image = RgbImage{};
  if (png.empty()) return PngSave::NotEncoded;
  return WriteFileBytes(path, png, error) ? PngSave::Saved : PngSave::NotWritten;
}

std::string SaveCaptureFile(ScreenCapture& capture, RgbImage image, const std::string& path) {
  const std::filesystem::path wished(path);
  std::string error;
  // A bare file name has no parent path, so the folder check is skipped for it.
  if (wished.has_parent_path() && !EnsureOwnFolder(wished.parent_path(), error)) {
    log::Error("Screen capture could not be written: " + error);
    return {};
  }
  const std::vector<std::uint8_t> png = capture.EncodePng(image);
  image = RgbImage{};
  if (png.empty()) {
    log::Error("Screen capture could not be encoded as PNG");
    return {};
  }
  std::filesystem::path made;
  const int fd = CreateNewOwnerOnly(wished, made);
  // A failed creation skips the write, so errno still tells why.
  const bool written = fd >= 0 && WriteAll(fd, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                           SystemWrite());
  // Read before close and unlink, which may overwrite errno.
  const int why = errno;
  if (fd >= 0 && (::close(fd) != 0 || !written)) ::unlink(made.c_str());
  if (fd < 0 || !written) {
    log::Error("Screen capture could not be written to " + made.string() + ": " + FileErrorText(why));
    return {};
  }
  log::Info("Screen capture saved to " + made.string());
  return made.string();
}

void ScreenCapture::Keep(RgbImage image, const std::string& path, const Saved& saved) {
  // An empty path or an empty callback means no call.
  if (const std::string file = SaveCaptureFile(*this, std::move(image), path); !file.empty() && saved) saved(file);
}

}  // namespace lw
