// The pace of a run: `obstacleSpeed` (how far an object travels during one spawn interval) and
// `spawnInterval` (seconds between two objects of one half). An object therefore moves
// obstacleSpeed / spawnInterval world units per second. Every catch tightens the interval a
// little, down to a floor; fast mode, a saved choice, starts runs at that floor.
//
// Reached through the registry. `Label` and `fastModeToggle` are non-owning and may be null (a
// scene without the settings popup): the fast-mode choice is still saved and applied.
#pragma once

#include "platform/component.h"

namespace lw {

class Label;
class Toggle;

class DifficultyManager : public Component {
 public:
  // Both the fast-mode start and the threshold of a step: one single-precision number.
  static constexpr float kFastInterval = 0.42f;
  static constexpr float kNormalInterval = 1.f;
  static constexpr float kStartSpeed = 9.f;

  float obstacleSpeed = kStartSpeed;
  float spawnInterval = kNormalInterval;
  float intervalStep = 0.01f;
  float difficultyModifier = 0.f;
  lw::Label* fastModeLabel = nullptr;
  Toggle* fastModeToggle = nullptr;

  // Shows and stores the saved fast-mode choice as the scene is created.
  void Awake() override;

  void ResetDifficulty();
  void IncreaseDifficulty();
  void SetFastMode(bool tog);
  void SetToggle();
};

}  // namespace lw
