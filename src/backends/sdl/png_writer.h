// PNG encoding of a captured picture: 24-bit RGB, no alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen_capture.h"

namespace lw::sdl {

// Empty when the image is empty or malformed.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);

}  // namespace lw::sdl
