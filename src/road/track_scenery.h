// Keeps the roadside in step with the road: whichever track picture the road shows, the scenery
// tiles show that track's own roadside (and the land beyond it, on a wide screen). It follows the picture rather than
// the saved choice, so a stored track number that selects nothing leaves road and roadside agreeing.
#pragma once

#include <vector>

#include "platform/component.h"

namespace lw {

class SpriteRenderer;
struct Sprite;

class TrackScenery : public Component {
 public:
  // Tiles that all show one picture per track: `pictures[i]` belongs to `tracks[i]`.
  struct Layer {
    std::vector<const Sprite*> pictures;
    std::vector<SpriteRenderer*> tiles;
  };

  // All non-owning, set by the scene.
  SpriteRenderer* road = nullptr;
  std::vector<const Sprite*> tracks;
  std::vector<Layer> layers;

  void Update() override;

 private:
  const Sprite* shown_ = nullptr;
};

}  // namespace lw
