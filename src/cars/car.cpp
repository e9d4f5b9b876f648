#include "cars/car.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace lw {

void Car::Awake() {
  const float x = gameObject().position().x;
  const float signOfX = x < 0.f ? -1.f : 1.f;  // the sign of 0 counts as +1
  laneSign_ = -signOfX;
}

void Car::ChangeLane() {
  GameObject& car = gameObject();
  // Exact comparisons: a finished slide writes its target exactly, and a car between its lanes is
  // sliding, so only a resting car answers.
  const float x = car.position().x;
  if (x == leftLane) {
    scene().tweens().MoveX(car, rightLane, moveInterval).OnStart([this] { RotateCarRight(); }).OnComplete([this] {
      RotateCarRight();
    });
  } else if (x == rightLane) {
    scene().tweens().MoveX(car, leftLane, moveInterval).OnStart([this] { RotateCarLeft(); }).OnComplete([this] {
      RotateCarLeft();
    });
  }
}

void Car::RotateCarRight() {
  if (!rotateRight_) {
    scene().tweens().Rotate(gameObject(), -(rotationDegree * laneSign_), rotationInterval);
    rotateRight_ = true;
  } else {
    scene().tweens().Rotate(gameObject(), 0.f, rotationInterval);
    rotateRight_ = false;
  }
}

void Car::RotateCarLeft() {
  if (!rotateLeft_) {
    scene().tweens().Rotate(gameObject(), rotationDegree * laneSign_, rotationInterval);
    rotateLeft_ = true;
  } else {
    scene().tweens().Rotate(gameObject(), 0.f, rotationInterval);
    rotateLeft_ = false;
  }
}

}  // namespace lw
