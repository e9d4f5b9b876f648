/*
 * Scene access and routines go through the owning object, so gameObject_ must be set before either
 * is used.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace lw {

Component::~Component() = default;

Scene& Component::scene() const { return gameObject_->scene(); }

void Component::StartCoroutine(Routine routine) {
  // Set before Adopt, because the routine may itself call StopAllCoroutines.
  hadRoutines_ = true;
  scene().scheduler().Adopt(std::move(routine), this);
}

void Component::StopAllCoroutines() {
  if (hadRoutines_) scene().scheduler().StopAll(this);
}

}  // namespace lw
