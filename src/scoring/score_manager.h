// Score and coins of the current run.
#pragma once

#include <cstdint>

#include "platform/component.h"

namespace lw {

class ScoreManager : public Component {
 public:
  std::int32_t currentScore = 0;
  std::int32_t CoinIG = 0;

  void ResetScore() {
    currentScore = 0;
    CoinIG = 0;
  }
  void CheckHighScore() {}
};

}  // namespace lw
