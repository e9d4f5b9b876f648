/*
 * Moves both background tiles by one shared step of speed times frame time, along their own axes,
 * skipping null tiles.
 */
#include "road/scroll_script.h"

#include "platform/scene.h"
#include "road/own_axes.h"

namespace lw {

void ScrollScript::ScrollBackground() {
  const float dt = scene().clock().deltaTime();
  const Vec3 step{speed * direction_.x * dt, speed * direction_.y * dt, 0.f};
  if (background1) TranslateInOwnAxes(*background1, step);
  if (background2) TranslateInOwnAxes(*background2, step);
}

}  // namespace lw
