// Lays a popup's optional buttons out in rows of two, in their order, leaving no hole where one
// is hidden: the shown ones close up, and a row left with one button holds it in the middle.
// Follows the buttons' shown flags every frame while its popup is shown.
#pragma once

#include <vector>

#include "platform/component.h"

namespace lw {

class GameObject;

class ButtonRows : public Component {
 public:
  std::vector<GameObject*> buttons;  // non-owning, in reading order
  float firstRowY = 0.f;             // anchored y of the first row's centres
  float rowStep = 140.f;             // from one row's centre to the next one's, downwards
  float columnX = 200.f;             // the two columns' centres at -columnX and +columnX

  void OnEnable() override { Layout(); }
  void Update() override { Layout(); }
  void Layout();
};

}  // namespace lw
