/*
 * Compares the road's sprite with the last one handled and, on a change, gives the tiles the
 * matching pictures.
 */
#include "road/track_scenery.h"

#include "platform/sprite_renderer.h"

namespace lw {

void TrackScenery::Update() {
  if (!road || road->sprite == shown_) return;
  // Stored before the search, so an unknown picture is looked up once.
  shown_ = road->sprite;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i] != shown_) continue;
    for (const Layer& layer : layers) {
      if (i >= layer.pictures.size()) continue;
      for (SpriteRenderer* tile : layer.tiles)
        if (tile) tile->sprite = layer.pictures[i];
    }
    return;
  }
}

}  // namespace lw
