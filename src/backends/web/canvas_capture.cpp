#include "backends/web/canvas_capture.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "backends/sdl/png_writer.h"
#include "platform/log.h"

namespace {

// clang-format off
// Copies the canvas's pixels as RGB rows, top to bottom, into `out` (width * height * 3 bytes).
EM_JS(int, lw_canvas_read_rgb, (unsigned char* out, int width, int height), {
  try {
    const pixels = document.getElementById('game').getContext('2d').getImageData(0, 0, width, height).data;
    for (let i = 0, o = out, n = width * height * 4; i < n; i += 4, o += 3) {
      HEAPU8[o] = pixels[i];
      HEAPU8[o + 1] = pixels[i + 1];
      HEAPU8[o + 2] = pixels[i + 2];
    }
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

extern "C" {
// backends/web/page_library.js: offers the file at `path` as a download under its own name; 0
// when the browser cannot.
int lw_page_download(const char* path);
}

namespace lw::web {

std::optional<RgbImage> CanvasCapture::Capture() {
  // The frame as drawn, with everything the frame changed (the end of a frame that drew nothing).
  renderer_.Draw(scene_);
  RgbImage image;
  if (emscripten_get_canvas_element_size("#game", &image.width, &image.height) != EMSCRIPTEN_RESULT_SUCCESS ||
      image.width <= 0 || image.height <= 0)
    return std::nullopt;
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  if (!lw_canvas_read_rgb(image.rgb.data(), image.width, image.height)) return std::nullopt;
  return image;
}

std::vector<std::uint8_t> CanvasCapture::EncodePng(const RgbImage& image) { return sdl::EncodePng(image); }

void CanvasCapture::HandOver(const std::string& path) {
  if (!lw_page_download(path.c_str())) log::Error("Screen capture could not be downloaded: " + path);
}

}  // namespace lw::web
