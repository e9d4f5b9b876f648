/*
 * Polls the score and the pace each frame and turns them into two effects. A score that crosses a
 * multiple of ten stores the current frame in cueFrom_, and the cue's fade and rise are worked out
 * from the frames passed since then. The exhaust speed follows the pace directly, with no state
 * kept.
 */
#include "screens/pace_cue.h"

#include <algorithm>

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "road/difficulty_manager.h"
#include "scoring/score_manager.h"

namespace lw {

void PaceCue::Start() {
  if (faster)
    if (const auto* rect = faster->gameObject().GetComponent<RectTransform>()) restY_ = rect->anchoredPosition.y;
  // Hiding also sets the label to restY_, so the resting height has to be read first.
  ShowCue(-1.f);
}

void PaceCue::ShowCue(float age) {
  if (!faster) return;
  const float t = age < 0.f ? 0.f : std::min(age / kCueSeconds, 1.f);
  faster->gameObject().SetActive(age >= 0.f);
  // In quickly, out slowly: a tick, not a banner.
  faster->color.a = t < 0.15f ? t / 0.15f : 1.f - (t - 0.15f) / 0.85f;
  if (auto* rect = faster->gameObject().GetComponent<RectTransform>()) rect->anchoredPosition.y = restY_ + kCueRise * t;
}

void PaceCue::Update() {
  const GameManager* game = Managers::Game();
  const ScoreManager* score = Managers::Score();
  const DifficultyManager* difficulty = Managers::Difficulty();
  const bool running = game && game->isGameActive;

  if (score) {
    const std::int32_t now = score->currentScore;
    // Compares whole tens, so a jump from 9 to 11 still cues (1 > 0), while a score falling back
    // to 0 does not.
    if (running && now > lastScore_ && now / kCatchesPerCue > lastScore_ / kCatchesPerCue)
      cueFrom_ = scene().clock().frame();
    if (cueFrom_) {
      const double age = static_cast<double>(scene().clock().frame() - *cueFrom_) / Clock::kFramesPerSecond;
      if (age >= kCueSeconds) cueFrom_.reset();
      ShowCue(cueFrom_ ? static_cast<float>(age) : -1.f);
    }
    // Followed outside a run too, so after a reset to 0 the next run's first ten cues again.
    lastScore_ = now;
  }

  if (difficulty && difficulty->spawnInterval > 0.f) {
    const float startPace = DifficultyManager::kStartSpeed / DifficultyManager::kNormalInterval;
    const float pace = difficulty->obstacleSpeed / difficulty->spawnInterval;
    // Never slower than at the start; at the cap of 2.5 the speeds are 5 to 8.75.
    const float scale = std::clamp(pace / startPace, 1.f, kMostExhaust);
    for (ParticleSystem* exhaust : exhausts) {
      if (!exhaust) continue;
      exhaust->speedMin = kExhaustSpeedMin * scale;
      exhaust->speedMax = kExhaustSpeedMax * scale;
    }
  }
}

}  // namespace lw
