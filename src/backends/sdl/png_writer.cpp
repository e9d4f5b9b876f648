/*
 * Encodes an RGB picture to PNG in memory: stb_image_write hands its output to a callback that
 * appends it to the vector being returned.
 */
#include "backends/sdl/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace lw::sdl {

namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
  std::vector<std::uint8_t> out;
  // The buffer must hold exactly three bytes per pixel, so 4 by 2 needs 24. Widening before
  // multiplying keeps large sizes from overflowing int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
    return out;
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 3, image.rgb.data(), image.width * 3))
    out.clear();
  return out;
}

}  // namespace lw::sdl
