#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace lw {

Component::~Component() = default;

Scene& Component::scene() const { return gameObject_->scene(); }

void Component::StartCoroutine(Routine routine) { scene().scheduler().Adopt(std::move(routine), this); }

void Component::StopAllCoroutines() { scene().scheduler().StopAll(this); }

}  // namespace lw
