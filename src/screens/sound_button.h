// A second sound switch, on the main menu, that shows the sound's state by its own icon; the
// settings popup's cross follows it (SoundMarks).
#pragma once

#include "platform/component.h"

namespace lw {

struct Sprite;

class SoundButton : public Component {
 public:
  // Shown on the button's Image while sound is on / off; non-owning, from the assets.
  const Sprite* on = nullptr;
  const Sprite* off = nullptr;

  void TurnUpDownSound();

 private:
  void ShowIcon(const Sprite* sprite);
};

}  // namespace lw
