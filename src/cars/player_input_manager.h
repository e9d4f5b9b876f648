// Reads the steering input of each frame and turns it into lane changes of the left car
// (Managers::Game()->red) or the right car (blue). The screen splits at half its width in whole
// pixels: left of the split steers the left car, the split itself and right of it the right car.
// Reached through the registry; the game states switch it on and off.
//
// A pointer press or a lifted finger that an interface element takes (a button, a toggle, a popup
// card, a service's overlay) is that element's, not a steering input: tapping RETRY must not also
// move a car. The popups' backdrop is the exception: it only dims the road, which stays open to
// steering under it.
#pragma once

#include "cars/input_method.h"
#include "platform/component.h"

namespace lw {

class Car;

class PlayerInputManager : public Component {
 public:
  bool isActive = false;
  InputMethod inputType = InputMethod::KeyboardInput;
  // The popups' backdrop, set by the scene: a press that lands on it still steers. Non-owning.
  const GameObject* roadBackdrop = nullptr;

  void Update() override;

  // One reader per method.
  void KeyboardInput();
  void TouchInput();
  // Each finger that comes down steers its half's car at once; each car once a frame, however
  // many fingers came down on its half.
  void FingerDownInput();
  void MouseInput();
  // The keyboard and the mouse together, then the gamepad's steering buttons.
  void DesktopInput();
  // Left shoulder or d-pad left steers the left car, right shoulder or d-pad right the right car.
  void GamepadInput();

 private:
  // Steers the car of the half that holds x (screen pixels from the left edge), unless an
  // interface element at (x, y) takes the press.
  void SteerAt(float x, float y) const;
  bool TakenByInterface(float x, float y) const;
  // The car of the half that holds x; null without a game manager.
  Car* CarAt(float x) const;
};

}  // namespace lw
