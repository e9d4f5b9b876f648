// The marks of the two sound switches, kept to the one volume they both switch: the settings
// popup's cross shows while sound is off, the main menu's icon shows off or on. Each switch
// still sets its own mark first; this brings the other one along, so neither looks dead.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;
class Image;
struct Sprite;

class SoundMarks : public Component {
 public:
  // Non-owning, set by the scene; any may be null (that mark is left alone).
  GameObject* cross = nullptr;
  Image* icon = nullptr;
  const Sprite* on = nullptr;
  const Sprite* off = nullptr;

  // Shows the global volume on both marks and keeps it in the save; a volume between 0 and 1
  // changes neither.
  void ShowVolume();
};

}  // namespace lw
