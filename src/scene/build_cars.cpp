// The two cars. Each car's `leftLane` is its outer lane and `rightLane` its inner one, so that on
// both sides the nose turns the way the car slides.
#include "cars/car.h"
#include "frame/constants.h"
#include "frame/game_manager.h"
#include "platform/sprite_renderer.h"
#include "road/obstacle.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

namespace {

constexpr float kCarY = -7.f;
constexpr float kCarZ = -2.f;
// A slide well under a quarter second: at the floor pace two objects of one half come about 0.4 s
// apart, and a car must be able to slide between them.
constexpr float kMoveSeconds = 0.15f;
constexpr float kTurnSeconds = 0.075f;
// A little inside the 1.6 x 3 picture, so a touch is a visible overlap.
constexpr Vec2 kCarBox{1.3f, 2.6f};

Car& MakeCar(SceneBuilder& b, const std::string& name, const char* tag, float outer, float inner,
             const std::string& sprite) {
  GameObject& o = b.Object(name);
  o.tag = tag;
  o.SetPosition({outer, kCarY, kCarZ});
  o.AddComponent<SpriteRenderer>().sprite = b.SpriteNamed(sprite);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = kCarBox;
  box.layer = layers::kCar;
  auto& car = o.AddComponent<Car>();
  car.leftLane = outer;
  car.rightLane = inner;
  car.moveInterval = kMoveSeconds;
  car.rotationInterval = kTurnSeconds;
  return car;
}

}  // namespace

void BuildCars(SceneBuilder& b) {
  Car& red = MakeCar(b, "GameManager.leftCar", tags::kLeftCar, Constants::kLeftOuterLane, Constants::kLeftInnerLane,
                     "car/1/1");
  Car& blue = MakeCar(b, "GameManager.rightCar", tags::kRightCar, Constants::kRightOuterLane,
                      Constants::kRightInnerLane, "car/1/2");
  if (auto* game = b.registry->GetComponent<GameManager>()) {
    game->leftCar = &red;
    game->rightCar = &blue;
  }
}

}  // namespace lw
