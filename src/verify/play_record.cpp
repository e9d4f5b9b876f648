#include "verify/play_record.h"

#include <array>
#include <cstddef>
#include <optional>

#include "art/art.h"
#include "cars/car.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "platform/asset_bank.h"
#include "platform/game_object.h"
#include "platform/input_state.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "road/spawn_manager.h"
#include "scene/game_scene.h"
#include "scoring/score_manager.h"

namespace lw {

namespace {

// The screen the record is played on: any size does, since the steering comes as gamepad
// presses; this one is the canvas's own.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr const char* kPlayButton = "ContinueButton.OnClickContinueButton";
// The menu's play button answers once the menu has come in; a scene whose button never does
// within this many frames is broken.
constexpr std::uint64_t kMostMenuFrames = std::uint64_t{10} * 120;

bool RunActive() {
  const GameManager* game = Managers::Game();
  return game && game->isGameActive;
}

// A tap at the centre of the play button, as a finger would make it; null while something else
// would take it (the menu still coming in).
std::optional<InputState> TapOn(Scene& scene, GameObject& button) {
  const auto* answer = button.GetComponent<Button>();
  if (!answer || !answer->interactable || !button.activeInHierarchy()) return std::nullopt;
  auto* rect = button.GetComponent<RectTransform>();
  const Rect r = CanvasPlacement::For(kScreenWidth, kScreenHeight).ToScreen(rect ? rect->CanvasRect() : Rect{});
  InputState input;
  input.screenWidth = kScreenWidth;
  input.screenHeight = kScreenHeight;
  input.pointerX = r.x + r.w / 2;
  input.pointerY = r.y + r.h / 2;
  input.pointerDown = input.pointerHeld = input.pointerUp = true;
  GameObject* top = UiEvents::HitTest(scene, input.pointerX, input.pointerY, kScreenWidth, kScreenHeight);
  if (UiEvents::Handler(top) != &button) return std::nullopt;
  return input;
}

void PlaceInLane(Car* car, int lane) {
  if (!car) return;
  GameObject& object = car->gameObject();
  Vec3 at = object.position();
  at.x = lane == 0 ? car->leftLane : car->rightLane;
  object.SetPosition(at);
}

}  // namespace

const AssetBank& RecordAssets() {
  static const AssetBank* const kBank = [] {
    auto* made = new AssetBank();  // lives as long as the process: the threads' scenes use it
    art::AddAll(*made);
    return made;
  }();
  return *kBank;
}

RecordPlay PlayRecord(const RunRecord& record, const AssetBank& assets) {
  RecordPlay play;
  if (record.simulation != kSimulationVersion) {
    play.error = "is of simulation version " + std::to_string(record.simulation) + "; this game plays version " +
                 std::to_string(kSimulationVersion) + " only";
    return play;
  }
  if (record.startFrame < 2) {
    play.error = "starts its run before the game's menu could";
    return play;
  }
  MemoryStore prefs(
      {{keys::kRoad, record.track}, {keys::kProMode, record.mode == RunMode::Fast ? 1 : 0}, {keys::kHowTo, 1}});
  Scene scene(prefs, assets, record.seed);
  scene.SetScreenSize(kScreenWidth, kScreenHeight);
  AssembleScene(scene, {});
  GameManager* game = Managers::Game();
  SpawnManager* spawner = Managers::Spawner();
  GameObject* playButton = scene.FindAny(kPlayButton);
  if (!game || !spawner || !playButton) {
    play.error = "cannot be played: the game's scene is incomplete";
    return play;
  }
  InputState idle;
  idle.screenWidth = kScreenWidth;
  idle.screenHeight = kScreenHeight;
  std::optional<InputState> tap;
  for (std::uint64_t waited = 0; !(tap = TapOn(scene, *playButton)); ++waited) {
    if (waited == kMostMenuFrames) {
      play.error = "cannot be played: the game's play button never answered";
      return play;
    }
    scene.RunFrame(idle);
  }
  play.framesRun = scene.clock().frame();
  // The run's first frame is the record's start: waits are armed from the 32-bit game time, so
  // the road comes to the same frames only from the same clock. The menu's own waits, shifted
  // with it, lay nothing on the road.
  scene.clock().StartAt(record.startFrame - 1);
  PlaceInLane(game->leftCar, record.lanes[0]);
  PlaceInLane(game->rightCar, record.lanes[1]);
  spawner->nextRunSeed = record.seed;
  const std::int32_t leftBefore = prefs.GetInt(keys::kLeftBrain);

  // Frame 1 of the run: the tap on the play button (and any slide that began in it).
  std::array<std::size_t, 2> next{0, 0};
  std::uint32_t frame = 1;
  InputState input = *tap;
  for (;;) {
    for (std::size_t car = 0; car < 2; ++car) {
      const auto& steers = record.steers[car];
      if (next[car] < steers.size() && steers[next[car]] == frame) {
        input.padDown.push_back(car == 0 ? PadButton::LeftShoulder : PadButton::RightShoulder);
        ++next[car];
      }
    }
    scene.RunFrame(input);
    if (frame == 1 && !RunActive()) {
      play.error = "cannot be played: the game's play button did not start a run";
      return play;
    }
    if (!RunActive()) break;
    if (frame == kMaxRunFrames) {
      play.error = "plays longer than the longest run";
      return play;
    }
    ++frame;
    input = idle;
  }
  play.framesRun += frame;
  const ScoreManager* score = Managers::Score();
  RunOutcome outcome;
  outcome.frame = frame;
  outcome.score = score ? score->currentScore : 0;
  outcome.coins = score ? score->runCoins : 0;
  outcome.catches = outcome.score - outcome.coins;
  outcome.half = prefs.GetInt(keys::kLeftBrain) != leftBefore ? "left" : "right";
  play.outcome = outcome;
  for (std::size_t car = 0; car < 2; ++car) {
    if (next[car] != record.steers[car].size()) {
      play.error = "has steering after its run ended (frame " + std::to_string(frame) + ")";
      play.outcome.reset();
      return play;
    }
  }
  return play;
}

}  // namespace lw
