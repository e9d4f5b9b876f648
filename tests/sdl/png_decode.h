// Reads a PNG back for the tests (stb_image), keeping how many channels the file itself has.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace lw::testing {

struct DecodedPng {
  int width = 0;
  int height = 0;
  int channels = 0;               // as stored in the file
  std::vector<std::uint8_t> rgb;  // width * height * 3
  struct Rgb8 {
    int r, g, b;
  };
  Rgb8 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

std::optional<DecodedPng> DecodePng(const std::vector<std::uint8_t>& bytes);
std::optional<DecodedPng> DecodePngFile(const std::filesystem::path& file);

}  // namespace lw::testing
