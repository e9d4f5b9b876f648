// Tweens: move an object's x, rotate an object, or move a UI element's anchored y to a target
// over a duration. Start and complete callbacks; out-quad easing unless another is chosen; the
// final value is exactly the target. Tweens advance at step 5 of each frame, starting with the
// frame in which they are created; a tween whose object is destroyed ends silently.
#pragma once

#include <cstdint>
#include <functional>
#include <list>

namespace lw {

class GameObject;
class RectTransform;
class Clock;

enum class Ease { OutQuad, Linear };

class Tween {
 public:
  Tween& OnStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  // Rounds every intermediate value to whole units.
  Tween& SetSnapping(bool snap) {
    snap_ = snap;
    return *this;
  }

 private:
  friend class TweenSystem;
  enum class Property { PositionX, Rotation, AnchoredY };
  Property property_ = Property::PositionX;
  GameObject* object_ = nullptr;
  RectTransform* rect_ = nullptr;
  float from_ = 0.f;
  float to_ = 0.f;
  float final_ = 0.f;  // the value written at the end: exactly what was asked for
  float duration_ = 0.f;
  float elapsed_ = 0.f;
  bool started_ = false;
  bool done_ = false;
  bool snap_ = false;
  Ease ease_ = Ease::OutQuad;
  std::function<void()> onStart_;
  std::function<void()> onComplete_;
};

class TweenSystem {
 public:
  explicit TweenSystem(const Clock& clock) : clock_(clock) {}

  // The returned reference stays valid until the tween completes; configure it right away.
  Tween& MoveX(GameObject& object, float targetX, float duration);
  // To an absolute angle in degrees, the shortest way round.
  Tween& Rotate(GameObject& object, float targetDegrees, float duration);
  Tween& AnchorPosY(RectTransform& rect, float targetY, float duration);

  void Advance();
  // Drops tweens whose object is going away (called before objects are destroyed).
  void Forget(const GameObject& object);
  std::size_t size() const { return tweens_.size(); }

 private:
  Tween& Add(Tween::Property property, GameObject& object, RectTransform* rect, float target, float duration);
  float Read(const Tween& t) const;
  void Write(Tween& t, float value);

  const Clock& clock_;
  std::list<Tween> tweens_;  // list: references handed out stay valid while others are added
};

}  // namespace lw
