// Slides two background tiles down the screen. Nothing in the game calls ScrollBackground: the scene
// binds it (or not) to whatever should drive the scrolling.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace lw {

class GameObject;

class ScrollScript : public Component {
 public:
  float speed = 0.f;                  // world units per second
  GameObject* background1 = nullptr;  // non-owning
  GameObject* background2 = nullptr;  // non-owning

  // Both tiles by one frame's travel, the first tile first.
  void ScrollBackground();

  Vec2 heading() const { return direction_; }

 private:
  Vec2 direction_{0.f, -1.f};
};

}  // namespace lw
