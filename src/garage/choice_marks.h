// Shows each of its marks while its condition holds: the highlight of the chosen car and model in
// the skin shop, the "selected" badge of the driven track. The garage keeps these choices as plain
// numbers, so the marks follow them every frame while their panel is shown.
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"

namespace lw {

class GameObject;

class ChoiceMarks : public Component {
 public:
  struct Mark {
    GameObject* object;  // non-owning
    std::function<bool()> shownWhen;
  };
  std::vector<Mark> marks;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();
};

}  // namespace lw
