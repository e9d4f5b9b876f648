// The player statistics page.
#pragma once

#include "platform/component.h"

namespace lw {

class StatsUI : public Component {
 public:
  void RefreshText() {}
};

}  // namespace lw
