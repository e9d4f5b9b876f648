/*
 * Drives timed changes of a single float: an object's x, its rotation or a UI element's anchored
 * y. The public creators all go through Add, which records the target but not the start value;
 * Advance reads that on the tween's first step, so settings chained onto the returned reference
 * are in place before anything moves. Read and Write are the only places that map a property to
 * its object. Finished tweens are marked during the walk and removed after it.
 */
#include "platform/tween.h"

#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace lw {

namespace {
float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      // Fast at first, slowing to a stop: t = 0.5 already gives 0.75.
      return t * (2.f - t);
  }
  return t;
}
}  // namespace

Tween& TweenSystem::Add(Tween::Property property, GameObject& object, RectTransform* rect, float target,
                        float duration) {
  Tween& t = tweens_.emplace_back();
  t.property_ = property;
  t.object_ = &object;
  t.rect_ = rect;
  // Two copies, because a rotation may replace to_ with an equivalent angle while final_ keeps the
  // value asked for.
  t.to_ = t.final_ = target;
  t.duration_ = duration;
  return t;
}

Tween& TweenSystem::MoveX(GameObject& object, float targetX, float duration) {
  return Add(Tween::Property::PositionX, object, nullptr, targetX, duration);
}

Tween& TweenSystem::Rotate(GameObject& object, float targetDegrees, float duration) {
  return Add(Tween::Property::Rotation, object, nullptr, targetDegrees, duration);
}

Tween& TweenSystem::AnchorPosY(RectTransform& rect, float targetY, float duration) {
  return Add(Tween::Property::AnchoredY, rect.gameObject(), &rect, targetY, duration);
}

float TweenSystem::Read(const Tween& t) const {
  switch (t.property_) {
    case Tween::Property::PositionX:
      return t.object_->position().x;
    case Tween::Property::Rotation:
      return t.object_->rotation();
    case Tween::Property::AnchoredY:
      return t.rect_->anchoredPosition.y;
  }
  return 0.f;
}

void TweenSystem::Write(Tween& t, float value) {
  switch (t.property_) {
    case Tween::Property::PositionX: {
      Vec3 p = t.object_->position();
      p.x = value;
      t.object_->SetPosition(p);
      break;
    }
    case Tween::Property::Rotation:
      t.object_->SetRotation(value);
      break;
    case Tween::Property::AnchoredY:
      t.rect_->anchoredPosition.y = value;
      break;
  }
}

void TweenSystem::Advance() {
  // Callbacks may create tweens: walk the ones that exist now, then drop the finished.
  std::vector<Tween*> current;
  for (Tween& t : tweens_) current.push_back(&t);
  for (Tween* t : current) {
    if (t->done_) continue;
    if (!t->started_) {
      t->started_ = true;
      // Read before onStart_ runs, so a start callback that moves the object does not shift the
      // starting point.
      t->from_ = Read(*t);
      if (t->property_ == Tween::Property::Rotation) {
        // Shortest way: aim at the target's equivalent angle within 180 degrees of the start.
        float delta = std::remainder(t->to_ - t->from_, 360.f);
        // From 350 to a target of 10, delta is 20 and to_ becomes 370, so the turn passes through
        // 360 instead of running back; the last step then writes 10.
        t->to_ = t->from_ + delta;
      }
      if (t->onStart_) t->onStart_();
    }
    t->elapsed_ += clock_.deltaTime();
    // A zero or negative duration ends on the first step, which also keeps the division below away
    // from zero.
    if (t->duration_ <= 0.f || t->elapsed_ >= t->duration_) {
      t->done_ = true;
      // Written before onComplete_, so the callback sees the object at its target.
      Write(*t, t->final_);
      if (t->onComplete_) t->onComplete_();
      continue;
    }
    float value = t->from_ + (t->to_ - t->from_) * Eased(t->ease_, t->elapsed_ / t->duration_);
    if (t->snap_) value = std::round(value);
    Write(*t, value);
  }
  tweens_.remove_if([](const Tween& t) { return t.done_; });
}

void TweenSystem::Forget(const GameObject& object) {
  for (Tween& t : tweens_)
    if (t.object_ == &object) t.done_ = true;
  tweens_.remove_if([](const Tween& t) { return t.done_; });
}

}  // namespace lw
