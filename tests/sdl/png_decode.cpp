/*
 * Turns PNG bytes or a PNG file into 8-bit RGB pixels with stb_image, giving nullopt when reading
 * or decoding fails. The library's functions are compiled here, so STB_IMAGE_IMPLEMENTATION must
 * not be defined in another source linked with it.
 */
#include "png_decode.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow=local"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace lw::testing {

std::optional<DecodedPng> DecodePng(const std::vector<std::uint8_t>& bytes) {
  DecodedPng png;
  // The final 3 converts the pixels to RGB, while png.channels still receives the count stored in
  // the file.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &png.width, &png.height,
                                              &png.channels, 3);
  if (!data) return std::nullopt;
  png.rgb.assign(data, data + static_cast<std::size_t>(png.width) * static_cast<std::size_t>(png.height) * 3);
  stbi_image_free(data);
  return png;
}

std::optional<DecodedPng> DecodePngFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file yields no bytes, which the decoder then rejects.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return DecodePng(bytes);
}

}  // namespace lw::testing
