// Draws a sprite at its object's world position and rotation. Drawing order: lower
// `sortingOrder` first, then farther z (larger z) first, then creation order.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace lw {

struct Sprite;

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;  // non-owning, from the AssetBank
  Color color{1.f, 1.f, 1.f, 1.f};
  // World size; {0, 0} uses the sprite's own size (pixels / pixelsPerUnit).
  Vec2 size;
  int sortingOrder = 0;
};

class Camera : public Component {
 public:
  // Half of the visible height in world units.
  float orthographicSize = 12.f;
  Color backgroundColor{0.f, 0.f, 0.f, 1.f};
};

// An axis-aligned box around the object's position, in world units. Contacts begin when two
// boxes of shown objects start to overlap (edges touching count), unless the scene's table of
// layers keeps their two layers apart (see contacts.h).
class BoxCollider : public Component {
 public:
  Vec2 size{1.f, 1.f};
  Vec2 offset;
  std::uint8_t layer = 0;  // 0 to ContactSystem::kLayers - 1; a larger value counts as the last
};

}  // namespace lw
