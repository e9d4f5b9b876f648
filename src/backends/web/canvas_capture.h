// The page's screen capture: the scene drawn onto the page's canvas, read back as 24-bit RGB at
// the canvas's device pixels (the whole screen the player sees), and PNG from the same encoder
// as the desktop's. A capture the player asks for is downloaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backends/web/canvas_renderer.h"
#include "platform/screen_capture.h"

namespace lw {
class Scene;
}  // namespace lw

namespace lw::web {

class CanvasCapture final : public ScreenCapture {
 public:
  // Non-owning: both outlive the capture.
  CanvasCapture(CanvasRenderer& renderer, const Scene& scene) : renderer_(renderer), scene_(scene) {}

  std::optional<RgbImage> Capture() override;
  std::vector<std::uint8_t> EncodePng(const RgbImage& image) override;
  // The page's files are gone at a reload and out of the player's reach: the browser downloads it.
  void HandOver(const std::string& path) override;

 private:
  CanvasRenderer& renderer_;
  const Scene& scene_;
};

}  // namespace lw::web
