// The menu's QUIT, on the desktop: the game ends as closing its window would, everything kept.
#pragma once

#include "platform/component.h"

namespace lw {

class QuitButton : public Component {
 public:
  void OnClickQuitButton();
};

}  // namespace lw
