// What the player sees of the run's pace and of its end beyond the garage's own effects: the
// red flash over a half, the burst of a missed picture, the camera shake, the "FASTER" cue, and
// the game-over popup's buttons closing up.
#include "garage/garage.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "road/land_beyond.h"
#include "road/run_end_effects.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "screens/button_rows.h"
#include "screens/pace_cue.h"

namespace lw {

namespace {

// Over the road objects and the cars, under the bursts (which draw at layer 10).
constexpr int kFlashLayer = 5;
constexpr float kViewHalfWidth = 6.75f;
constexpr float kViewHeight = 24.f;
// Seeds of the effects' own random sources: any fixed numbers do, as long as they are not the
// road's source.
constexpr std::uint32_t kBurstSeed = 0x6c616e65U;
constexpr std::uint32_t kGhostSeed = 0x77697365U;

SpriteRenderer& Flash(SceneBuilder& b, GameObject& parent, float x) {
  GameObject& o = b.Object("", &parent);
  o.listed = false;
  o.SetPosition({x, 0.f, -3.f});
  auto& box = o.AddComponent<SpriteRenderer>();
  box.size = {kViewHalfWidth, kViewHeight};
  box.color = {1.f, 0.12f, 0.1f, 0.f};
  box.sortingOrder = kFlashLayer;
  return box;
}

ParticleSystem& PictureBurst(SceneBuilder& b, GameObject& parent, std::uint32_t seed) {
  GameObject& o = b.Object("", &parent);
  o.listed = false;
  o.SetPosition({0.f, RunEndEffects::kBurstY, -3.5f});
  auto& fx = o.AddComponent<ParticleSystem>();
  fx.UseOwnRandom(seed);
  return fx;
}

void BuildRunEnd(SceneBuilder& b) {
  GameObject& root = b.Object("RunEndEffects");
  auto& effects = root.AddComponent<RunEndEffects>();
  effects.leftFlash = &Flash(b, root, -kViewHalfWidth / 2.f);
  effects.rightFlash = &Flash(b, root, kViewHalfWidth / 2.f);

  // Copies of the missed picture thrown up and apart, falling back as they fade.
  ParticleSystem& burst = PictureBurst(b, root, kBurstSeed);
  burst.burst = 9;
  burst.duration = 0.05f;
  burst.lifeMin = 0.7f, burst.lifeMax = 1.1f;
  burst.speedMin = 6.f, burst.speedMax = 11.f;
  burst.direction = 90.f, burst.spread = 65.f;
  burst.endSizeScale = 0.6f;
  burst.gravity = {0.f, -11.f};
  burst.startColor = {1.f, 1.f, 1.f, 1.f};
  burst.endColor = {1.f, 1.f, 1.f, 0.f};
  effects.pictureBurst = &burst;

  // One large copy where it got past, swelling as it fades: what was missed, at a glance.
  ParticleSystem& ghost = PictureBurst(b, root, kGhostSeed);
  ghost.burst = 1;
  ghost.duration = 0.05f;
  ghost.lifeMin = ghost.lifeMax = 0.9f;
  ghost.speedMin = ghost.speedMax = 0.6f;
  ghost.direction = 90.f, ghost.spread = 0.f;
  ghost.endSizeScale = 1.9f;
  ghost.startColor = {1.f, 1.f, 1.f, 0.95f};
  ghost.endColor = {1.f, 0.5f, 0.5f, 0.f};
  ghost.sortingOrder = 11;
  effects.pictureGhost = &ghost;

  effects.camera = b.scene.FindAny("CameraManager.camera");
  if (!effects.camera) log::Error("Scene: no camera to shake at the end of a run");
  // A shake shows the land beside the road, even on a screen no wider than the road.
  if (auto* land = b.scene.FindObjectOfType<LandBeyond>()) land->effects = &effects;
}

void BuildPaceCue(SceneBuilder& b) {
  GameObject* screen = b.scene.FindAny("UIManager.inGameUI");
  GameObject& root = b.Object("PaceCue");
  auto& cue = root.AddComponent<PaceCue>();
  if (screen) {
    cue.faster = &b.MakeLabel("PaceCue.faster", screen, UiRect::Centered(0, 560, 420, 80), "FASTER", 52,
                              {0.62f, 0.9f, 1.f, 1.f});
  }
  if (auto* garage = b.scene.FindObjectOfType<Garage>()) {
    cue.exhausts[0] = garage->leftExhaust;
    cue.exhausts[1] = garage->rightExhaust;
  }
}

// The game-over popup's optional buttons close up when one is hidden (SHARE shows only for a
// high score), two a row between the balance and the RETRY row.
void BuildGameOverRows(SceneBuilder& b) {
  GameObject* card = b.scene.FindAny("GameOver");
  if (!card) return;
  auto& rows = card->AddComponent<ButtonRows>();
  for (const char* name : {"GameOverPopUp.shareButton", "ShareScore.ShareWithoutCapture", "Garage.tripleButton",
                           "RewardedAds.OfferBonusCoins"})
    if (GameObject* button = b.scene.FindAny(name)) rows.buttons.push_back(button);
  rows.firstRowY = -245.f;
  rows.rowStep = 145.f;
  rows.columnX = 200.f;
}

}  // namespace

void BuildFeedback(SceneBuilder& b) {
  BuildRunEnd(b);
  BuildPaceCue(b);
  BuildGameOverRows(b);
}

}  // namespace lw
