#include "cars/player_input_manager.h"

#include "cars/car.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/input_state.h"
#include "platform/scene.h"
#include "platform/ui_events.h"

namespace lw {

namespace {
void Steer(Car* car) {
  if (car) car->ChangeLane();
}
}  // namespace

void PlayerInputManager::Update() {
  if (!isActive) return;
  switch (inputType) {
    case InputMethod::KeyboardInput:
      KeyboardInput();
      break;
    case InputMethod::MouseInput:
      MouseInput();
      break;
    case InputMethod::TouchInput:
      TouchInput();
      break;
    case InputMethod::DesktopInput:
      DesktopInput();
      break;
    case InputMethod::FingerDownInput:
      FingerDownInput();
      break;
  }
}

bool PlayerInputManager::TakenByInterface(float x, float y) const {
  const InputState& input = scene().input();
  const GameObject* taker = UiEvents::HitTest(scene(), x, y, input.screenWidth, input.screenHeight);
  return taker && taker != roadBackdrop;
}

void PlayerInputManager::SteerAt(float x, float y) const {
  if (!TakenByInterface(x, y)) Steer(CarAt(x));
}

Car* PlayerInputManager::CarAt(float x) const {
  const GameManager* game = Managers::Game();
  if (!game) return nullptr;
  // Whole-pixel half: an odd width drops its remainder, so 1081 splits at 540 like 1080.
  const int half = scene().input().screenWidth / 2;
  return x < static_cast<float>(half) ? game->leftCar : game->rightCar;
}

void PlayerInputManager::KeyboardInput() {
  const GameManager* game = Managers::Game();
  if (!game) return;
  const InputState& input = scene().input();
  // One car per frame: with both arrows in one frame the left car wins.
  if (input.KeyDown(Key::Left))
    Steer(game->leftCar);
  else if (input.KeyDown(Key::Right))
    Steer(game->rightCar);
}

void PlayerInputManager::MouseInput() {
  const InputState& input = scene().input();
  if (input.pointerDown) SteerAt(input.pointerX, input.pointerY);
}

void PlayerInputManager::DesktopInput() {
  KeyboardInput();
  MouseInput();
  GamepadInput();
}

void PlayerInputManager::GamepadInput() {
  const GameManager* game = Managers::Game();
  if (!game) return;
  const InputState& input = scene().input();
  // Each car answers once a frame, however many of its two buttons went down.
  if (input.PadDown(PadButton::LeftShoulder) || input.PadDown(PadButton::DpadLeft)) Steer(game->leftCar);
  if (input.PadDown(PadButton::RightShoulder) || input.PadDown(PadButton::DpadRight)) Steer(game->rightCar);
}

void PlayerInputManager::TouchInput() {
  // A finger steers when it leaves the screen, so every finger lifted in this frame counts.
  for (const Touch& touch : scene().input().touches)
    if (touch.phase == TouchPhase::Ended) SteerAt(touch.x, touch.y);
}

void PlayerInputManager::FingerDownInput() {
  if (!Managers::Game()) return;
  Car* steered[2] = {nullptr, nullptr};
  for (const Touch& touch : scene().input().touches) {
    if (touch.phase != TouchPhase::Began || TakenByInterface(touch.x, touch.y)) continue;
    Car* car = CarAt(touch.x);
    if (!car || car == steered[0] || car == steered[1]) continue;
    (steered[0] ? steered[1] : steered[0]) = car;
    Steer(car);
  }
}

}  // namespace lw
