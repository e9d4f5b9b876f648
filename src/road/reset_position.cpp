/*
 * Sends the tile to a fixed height, however far it overshot.
 */
#include "road/reset_position.h"

#include "platform/game_object.h"

namespace lw {

void ResetPosition::Update() {
  GameObject& tile = gameObject();
  if (tile.position().y <= kWrapBelow) tile.SetPosition({0.f, kWrapTo, 0.f});
}

}  // namespace lw
