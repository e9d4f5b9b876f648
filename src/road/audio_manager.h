// Music and sound effects.
#pragma once

#include "platform/component.h"

namespace lw {

class AudioManager : public Component {
 public:
  void PlayLoseSound() {}
};

}  // namespace lw
