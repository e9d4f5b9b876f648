/*
 * Keeps one constant look per road track and hands out a reference to it by one-based track
 * number.
 */
#include "art/theme.h"

#include <array>

#include "art/art.h"

namespace lw::art {

namespace {

Rgba Ground(int track) {
  const TrackColour& c = kTrackColours.at(static_cast<std::size_t>(track - 1));
  return Rgb8(c.r, c.g, c.b);
}

}  // namespace

const Theme& ThemeOf(int track) {
  // Built on the first call and never changed. Track 1 reads entry 0; track 0 wraps to a huge
  // index, so at() throws std::out_of_range.
  static const std::array<Theme, kTrackCount> kThemes{{
      {Verge::Pavement, Ground(1), Hex(0x34383d), Hex(0xf1f1ee), Hex(0xf2c12e), Hex(0xb9bec4), false, 11U},
      {Verge::Meadow, Ground(2), Hex(0x36344a), Hex(0xffe6f4), Hex(0xffb347), Hex(0xc9b6e8), false, 23U},
      {Verge::Neon, Ground(3), Hex(0x1b1f3a), Hex(0x8ff6ff), Hex(0xff4fd8), Hex(0x3a4fa8), true, 37U},
      {Verge::Sand, Ground(4), Hex(0x4a3b3b), Hex(0xffedc9), Hex(0xffc857), Hex(0xb7806a), false, 41U},
  }};
  return kThemes.at(static_cast<std::size_t>(track - 1));
}

}  // namespace lw::art
