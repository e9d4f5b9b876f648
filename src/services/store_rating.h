// The rating button: opens the game's page in the store.
#pragma once

#include "platform/component.h"

namespace lw {

class StoreRating : public Component {
 public:
  void RateUs();
};

}  // namespace lw
