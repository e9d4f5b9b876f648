// The look of each road track: its colours and the style of its verge, shared by the road
// picture, the roadside scenery and the objects on the road.
#pragma once

#include <cstdint>

#include "art/colour.h"

namespace lw::art {

enum class Verge { Pavement, Meadow, Neon, Sand };

struct Theme {
  Verge verge;
  Rgba ground;  // the camera background; the verge fades into it at the picture's sides
  Rgba asphalt;
  Rgba line;    // edge lines and lane marks
  Rgba median;  // the double line between the two halves
  Rgba kerb;
  bool glowing;  // lines that shine (the night track)
  std::uint32_t seed;
};

// Track 1..4.
const Theme& ThemeOf(int track);

// World geometry of the play field: the road picture covers the whole view.
constexpr float kViewWidth = 13.5f;
constexpr float kViewHeight = 24.f;
constexpr float kRoadHalfWidth = 5.4f;
constexpr float kRoadPixelsPerUnit = 40.f;
// Pixel column of a world x in the road picture.
constexpr float RoadPixelX(float worldX) { return (worldX + kViewWidth / 2) * kRoadPixelsPerUnit; }

}  // namespace lw::art
