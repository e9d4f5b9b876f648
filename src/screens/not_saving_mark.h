// A small mark on the menu while the game keeps nothing of what is played: a session on a save it
// can only read, or a disk that refuses the commits. Once the save's notice is put away, it is
// what tells the player that progress is not being kept; it goes when saving works again.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;

class NotSavingMark : public Component {
 public:
  // The mark itself, a child of the object this component sits on (set by the scene).
  GameObject* mark = nullptr;

  void Start() override { Update(); }
  void Update() override;
};

}  // namespace lw
