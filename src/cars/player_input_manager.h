// Reads the steering input of each frame and turns it into lane changes of the left car
// (Managers::Game()->red) or the right car (blue). The screen splits at half its width in whole
// pixels: left of the split steers the left car, the split itself and right of it the right car.
// Reached through the registry; the game states switch it on and off.
#pragma once

#include "cars/input_method.h"
#include "platform/component.h"

namespace lw {

class PlayerInputManager : public Component {
 public:
  bool isActive = false;
  InputMethod inputType = InputMethod::KeyboardInput;

  void Update() override;

  // One reader per method.
  void KeyboardInput();
  void TouchInput();
  void MouseInput();

 private:
  // Steers the car of the half that holds x (screen pixels from the left edge).
  void SteerAt(float x) const;
};

}  // namespace lw
