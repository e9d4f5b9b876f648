// What the first seconds of a session show, so that a window can paint it while it opens.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/sprite.h"

namespace lw {

// The sprites of the first screens of an assembled scene that has not run a frame: the road, its
// scenery and the two cars as the save will have them dressed, then every picture of the main
// menu. A guess that only decides what is painted ahead of time: a sprite it misses is painted
// when it is first drawn, as always. Largest first; none twice.
std::vector<const Sprite*> FirstScreenSprites(const Scene& scene);

}  // namespace lw
