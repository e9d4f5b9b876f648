// What the first seconds of a session show, so that a window can paint it while it opens.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/sprite.h"

namespace lw {

// The sprites of the first screens of an assembled scene that has not run a frame. A guess that
// only decides what is painted ahead of time: a sprite it misses is painted when it is first
// drawn, as always. Each list largest first (but for the land beyond the road, below); no sprite
// twice, in either list or in both.
struct FirstScreenSprites {
  // What the first picture shows: the road, its scenery, the start line and the two cars as the
  // save will have them dressed, and on a screen wider than the road the land beyond it. The
  // first picture waits for these.
  std::vector<const Sprite*> firstPicture;
  // Every picture of the main menu, which comes in a third of a second later, then the land
  // beyond the road of a screen no wider than the road, which a shaking camera or a window made
  // wider brings into view.
  std::vector<const Sprite*> menu;
  // The sizes of the main menu's texts (canvas units), each once: their fonts are opened ahead.
  std::vector<float> menuFontSizes;
};
FirstScreenSprites FirstScreens(const Scene& scene, bool wideScreen);

}  // namespace lw
