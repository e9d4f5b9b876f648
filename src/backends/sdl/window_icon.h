// The window's icon as the window system is handed it: the painted picture shrunk by a whole
// factor until it fits `maxSide`. X11 takes an icon as a property of 64-bit words, one a pixel,
// and the game's thread waits while the X server reads it: 256 x 256 is half a megabyte, which a
// busy X server took up to 26 ms to take in, in the first frames after the first picture. Docks
// and switchers show icons at 64 pixels or less, and a picture averaged down from a finer one
// looks better than one painted that small. Free of SDL, so that it can be tested without a display.
#pragma once

#include <cstdint>
#include <vector>

namespace lw::sdl {

inline constexpr int kWindowIconSide = 64;

struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // R, G, B, A bytes, rows top to bottom
};

// Each pixel the average of a block of factor x factor, its colour weighted by alpha (so a
// transparent neighbour never darkens an edge). A picture that fits already comes back as it is;
// one with no pixels, or fewer bytes than its size needs, comes back empty.
IconPixels ShrinkIcon(const std::vector<std::uint8_t>& rgba, int width, int height, int maxSide = kWindowIconSide);

}  // namespace lw::sdl
