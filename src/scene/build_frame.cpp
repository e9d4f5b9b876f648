#include "cars/player_input_manager.h"
#include "flow/game_over_state.h"
#include "flow/game_play_state.h"
#include "flow/menu_state.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/ui.h"
#include "road/audio_manager.h"
#include "road/camera_manager.h"
#include "road/difficulty_manager.h"
#include "road/spawn_manager.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"
#include "services/analytics_manager.h"

namespace lw {

void BuildFrame(SceneBuilder& b) {
  GameObject& registry = b.Object("Managers");
  registry.AddComponent<Managers>();  // first, so that its Awake fills the slots before any other runs
  registry.AddComponent<GameManager>();
  registry.AddComponent<UIManager>();
  registry.AddComponent<DifficultyManager>();
  registry.AddComponent<AudioManager>();
  registry.AddComponent<ScoreManager>();
  registry.AddComponent<PlayerInputManager>().inputType = b.options.inputType;
  registry.AddComponent<AnalyticsManager>();
  registry.AddComponent<CameraManager>();
  registry.AddComponent<SpawnManager>();
  b.registry = &registry;

  // The states sit below the game manager's object, one object each, so that the look-up of
  // SetState finds each by its class.
  b.Object("MenuState", &registry).AddComponent<MenuState>();
  b.Object("GamePlayState", &registry).AddComponent<GamePlayState>();
  b.Object("GameOverState", &registry).AddComponent<GameOverState>();

  // The container of everything on the road; the spawner finds it by this name.
  GameObject& obstacles = b.Object("Obstacles");
  registry.GetComponent<SpawnManager>()->obstacleParent = &obstacles;

  GameObject& canvas = b.Object("Canvas");
  auto& rect = canvas.AddComponent<RectTransform>();
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.sizeDelta = {0.f, 0.f};
  b.canvas = &canvas;
}

}  // namespace lw
