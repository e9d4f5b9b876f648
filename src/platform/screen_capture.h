// A picture of what the player sees: 24-bit RGB, rows top to bottom, the whole screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lw {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The current frame as drawn (drawing it first where nothing was drawn); nullopt when no
  // renderer is available.
  virtual std::optional<RgbImage> Capture() = 0;
  // Encodes as PNG; empty on failure.
  virtual std::vector<std::uint8_t> EncodePng(const RgbImage& image) = 0;
  // A capture the player asked for is saved at `path`. Where the game's files are out of the
  // player's reach (a page's files live in memory) this gives it to them; elsewhere the file is
  // theirs already.
  virtual void HandOver(const std::string& /*path*/) {}
  // Saves a capture the player asked for under the name `path` or the next free one
  // (SaveCaptureFile), then calls `saved` with the file's path on the main thread if it was
  // saved. Here at once; a window's capture saves on a thread of its own.
  using Saved = std::function<void(const std::string& file)>;
  virtual void Keep(RgbImage image, const std::string& path, const Saved& saved);
};

enum class PngSave { Saved, NotEncoded, NotWritten };

// Every PNG the game writes goes through here: encodes `image` with `capture` and writes it to
// `path`, creating its folder and replacing any earlier file. The picture is let go as soon as
// it is encoded (a full screen is large). With NotWritten the reason is in `error`.
PngSave SavePng(ScreenCapture& capture, RgbImage image, const std::string& path, std::string& error);

// A capture the player asked for, with the outcome logged: written to a new file, `path` or, when
// that name is taken, the next free one ("-2", "-3"...), never over an earlier file nor through
// a link, in a folder of the player's own. The file's path once saved, else empty. Safe on any
// thread where `capture`'s EncodePng is.
std::string SaveCaptureFile(ScreenCapture& capture, RgbImage image, const std::string& path);

}  // namespace lw
