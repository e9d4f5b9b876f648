// Checks that a picture of the game shows the scene where it is: the road's own pixels on the
// road, each car's own pixels at its lane. The expected colours come from the sprites themselves,
// read at the world point under each sampled pixel, so the check does not depend on how any one
// picture was drawn.
#pragma once

#include <string>

#include "platform/scene.h"
#include "png_decode.h"

namespace lw::testing {

struct SampleTally {
  int samples = 0;   // points where the sprite is opaque
  int matches = 0;   // ... and the picture shows the sprite's colour there
  int distinct = 0;  // ... and that colour differs from what lies below (so a match means something)
  double MatchShare() const { return samples ? static_cast<double>(matches) / samples : 0.0; }
};

// Samples a grid over the middle of `objectName`'s sprite (its inner `fraction` on each axis).
// `below` names the object drawn under it (for `distinct`), or is empty.
SampleTally CheckSpriteDrawn(const Scene& scene, const DecodedPng& picture, const std::string& objectName,
                             float fraction, const std::string& below = "");

// Samples the road picture at the given world points.
SampleTally CheckRoadAt(const Scene& scene, const DecodedPng& picture, const std::string& roadName,
                        const std::vector<Vec2>& worldPoints);

// The centre of a UI element on a screen of the given size, in pixels from the top-left.
Vec2 ScreenCentreOf(const Scene& scene, const std::string& objectName, int screenWidth, int screenHeight);

}  // namespace lw::testing
