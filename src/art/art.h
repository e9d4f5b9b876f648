// The game's own pictures and sounds, all made by code. Registering is cheap: a sprite is painted
// and a clip synthesized the first time something asks for its pixels or samples.
#pragma once

#include <array>
#include <cstdint>

#include "platform/asset_bank.h"

namespace lw::art {

// Registers every sprite and clip of the game in the bank.
void AddAll(AssetBank& bank);

struct TrackColour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

constexpr int kTrackCount = 4;
constexpr int kPackCount = 17;
constexpr int kModelCount = 4;

// The camera background of each track (index 0 is track 1); the road pictures fade into it.
constexpr std::array<TrackColour, kTrackCount> kTrackColours{{
    {59, 66, 71},   // city grey
    {59, 62, 103},  // dusk violet
    {34, 46, 111},  // night blue
    {83, 50, 55},   // desert red
}};

}  // namespace lw::art
