// Wraps a scenery tile that has slid down to the bottom of its strip back up to the top, so two
// tiles 18.5 units apart form an endless roadside.
#pragma once

#include "platform/component.h"

namespace lw {

class ResetPosition : public Component {
 public:
  static constexpr float kWrapBelow = -18.5f;  // at or below this y the tile wraps
  static constexpr float kWrapTo = 18.5f;      // to (0, this, 0)

  void Update() override;
};

}  // namespace lw
