#include "app/bot.h"

#include <ostream>
#include <utility>

#include "app/bot_planner.h"
#include "app/polite_stop.h"
#include "app/session.h"
#include "cars/car.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "road/difficulty_manager.h"
#include "road/obstacle.h"
#include "scoring/score_manager.h"

namespace lw {

namespace {
// Frames the bot waits for a button to appear, a run to start or the game to count a run before
// it gives up on the game: far longer than any screen transition or the game-over pause.
constexpr int kPatienceFrames = 30 * 120;
// A run that outlasts this many frames means the game no longer ends runs.
constexpr long long kLongestRunFrames = static_cast<long long>((Bot::kGiveUpSeconds + 600.0) * 120);

bool RunActive() {
  const GameManager* game = Managers::Game();
  return game && game->isGameActive;
}

bool Resting(const Car& car) {
  const float x = car.gameObject().position().x;
  return x == car.leftLane || x == car.rightLane;
}
}  // namespace

Bot::Bot(Session& session, BotStyle style)
    : session_(session),
      style_(style),
      // Its presses wait for no disk: the writer lands every frame whole on its own.
      console_(session, consoleOut_, Console::Answers::AtOnce),
      road_(session.scene().FindAny("Obstacles")),
      saveNotice_(Lookup("SaveNoticeCard.OnClickDismiss")),
      tutorialPlay_(Lookup("ContinueButton.playButton")),
      restart_(Lookup("RestartButton.OnClickRestartButton")),
      menuPlay_(Lookup("ContinueButton.OnClickContinueButton")),
      settings_(Lookup("SettingsButton.OnClickSettingsButton")),
      fastModeToggle_(Lookup("DifficultyManager.fastModeToggle")) {}

Bot::NamedButton Bot::Lookup(const std::string& name) const { return {name, session_.scene().FindAny(name)}; }

void Bot::Idle(int frames) {
  for (int i = 0; i < frames; ++i) session_.Frame({});
}

bool Bot::Answers(const NamedButton& button) const {
  const GameObject* object = button.object;
  if (!object || object->destroyed() || !object->activeInHierarchy()) return false;
  if (const auto* b = object->GetComponent<lw::Button>()) return b->interactable;
  if (const auto* t = object->GetComponent<Toggle>()) return t->interactable;
  return false;
}

bool Bot::Press(const std::string& line) {
  consoleOut_.str("");
  console_.RunLine(line);
  return consoleOut_.str().find("\"error\"") == std::string::npos;
}

bool Bot::PressFirstOf(std::initializer_list<const NamedButton*> buttons) {
  for (const NamedButton* button : buttons)
    if (Answers(*button) && Press("press " + button->name)) return true;
  return false;
}

bool Bot::StartRun() {
  for (int waited = 0; waited < kPatienceFrames; ++waited) {
    if (RunActive()) return true;
    // The saved-game notice first: a player reads it and goes on.
    if (!PressFirstOf({&saveNotice_, &tutorialPlay_, &restart_, &menuPlay_})) Idle(1);
  }
  return RunActive();
}

// Settings, the fast-mode switch, and a tap on the backdrop below the popup to close it.
bool Bot::SwitchFastModeOn(std::string& error) {
  if (session_.store().GetInt(keys::kProMode) == 1) return true;
  for (int waited = 0; !Answers(settings_) || Answers(saveNotice_); ++waited) {
    if (waited == kPatienceFrames) {
      error = "fast mode: the settings button never answered";
      return false;
    }
    if (!PressFirstOf({&saveNotice_})) Idle(1);
  }
  if (!Press("press " + settings_.name) || !Press("toggle " + fastModeToggle_.name + " on")) {
    error = "fast mode: the switch could not be reached in the settings";
    return false;
  }
  const float x = static_cast<float>(session_.screenWidth()) / 2;
  const float y = static_cast<float>(session_.screenHeight()) * 0.97f;
  Press("click " + std::to_string(x) + " " + std::to_string(y));
  if (session_.store().GetInt(keys::kProMode) != 1 || Answers(fastModeToggle_)) {
    error = "fast mode: the switch did not take, or the settings did not close";
    return false;
  }
  return true;
}

void Bot::LookAtRoad() {
  seen_[0].clear();
  seen_[1].clear();
  if (!road_) return;
  // The road's objects come in the order they were laid, which is the order of their ids, so the
  // component found for each last frame is picked up in one walk beside this frame's children.
  // An object met out of that order is only looked up again.
  knownNext_.clear();
  std::size_t k = 0;
  for (const GameObject* object : road_->children()) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    const std::uint64_t id = object->id();
    while (k < known_.size() && known_[k].id < id) ++k;
    const Obstacle* obstacle = k < known_.size() && known_[k].id == id ? known_[k].obstacle
                                                                       : object->GetComponent<Obstacle>();
    if (!obstacle) continue;
    knownNext_.push_back({id, obstacle});
    if (obstacle->type == ObstacleType::Divider) continue;
    const Vec3 at = object->position();
    seen_[at.x > 0.f ? 1 : 0].push_back({at.x, at.y, obstacle->type == ObstacleType::Block});
  }
  known_.swap(knownNext_);
}

bool Bot::WantsToSteer(const Car* car, bool rightHalf, bool letPickUpsPass) {
  if (!car || !road_) return false;
  const DifficultyManager* difficulty = Managers::Difficulty();
  const float speed = difficulty ? difficulty->obstacleSpeed / difficulty->spawnInterval : 0.f;
  const CarView view{car->gameObject().position().x, {car->leftLane, car->rightLane}, Resting(*car)};
  return PlanLaneInPlace(view, seen_[rightHalf ? 1 : 0], speed, letPickUpsPass).has_value();
}

void Bot::SteerFrame(bool letPickUpsPass) {
  const GameManager* game = Managers::Game();
  if (game) LookAtRoad();
  // Only the left car lets its pick-ups pass, so a run ends by one miss, not two at once.
  const bool left = game && WantsToSteer(game->leftCar, false, letPickUpsPass);
  const bool right = game && WantsToSteer(game->rightCar, true, false);

  InputState input;
  const float y = static_cast<float>(session_.screenHeight()) * 0.6f;
  const float leftX = static_cast<float>(session_.screenWidth()) * 0.25f;
  const float rightX = static_cast<float>(session_.screenWidth()) * 0.75f;
  switch (session_.options().inputType) {
    case InputMethod::KeyboardInput:
      // One arrow per frame: with both down only the left car would move.
      if (left)
        input.keysDown.push_back(Key::Left);
      else if (right)
        input.keysDown.push_back(Key::Right);
      break;
    case InputMethod::MouseInput:
    case InputMethod::DesktopInput:
      // One click per frame: the left car first, the right one the frame after.
      if (left || right) {
        input.pointerDown = input.pointerHeld = input.pointerUp = true;
        input.pointerX = left ? leftX : rightX;
        input.pointerY = y;
      }
      break;
    case InputMethod::TouchInput:
      if (left) input.touches.push_back({0, TouchPhase::Ended, leftX, y});
      if (right) input.touches.push_back({1, TouchPhase::Ended, rightX, y});
      break;
    case InputMethod::FingerDownInput:
      // A tap: down in this frame (where it steers), up in the next; a new finger each time.
      for (const Touch& down : fingersDown_) input.touches.push_back({down.id, TouchPhase::Ended, down.x, down.y});
      fingersDown_.clear();
      if (left) fingersDown_.push_back({nextFinger_++, TouchPhase::Began, leftX, y});
      if (right) fingersDown_.push_back({nextFinger_++, TouchPhase::Began, rightX, y});
      input.touches.insert(input.touches.end(), fingersDown_.begin(), fingersDown_.end());
      break;
  }
  session_.Frame(std::move(input));
}

std::optional<nlohmann::ordered_json> Bot::PlayRun(int number, std::string& error) {
  KeyValueStore& prefs = session_.store();
  const std::int32_t countedBefore = prefs.GetInt(keys::kTotalGames);
  if (style_.fast && !SwitchFastModeOn(error)) return std::nullopt;
  if (!StartRun()) {
    error = "no run could be started: none of the play buttons answered";
    return std::nullopt;
  }
  const double started = session_.scene().clock().exactTime();
  long long frames = 0;
  while (RunActive()) {
    if (PoliteStopAsked()) {
      error = "stopped by a signal";
      return std::nullopt;
    }
    if (++frames > kLongestRunFrames) {
      error = "the run did not end";
      return std::nullopt;
    }
    const ScoreManager* score = Managers::Score();
    const bool enough = (style_.maxScore > 0 && score && score->currentScore >= style_.maxScore) ||
                        session_.scene().clock().exactTime() - started >= kGiveUpSeconds;
    SteerFrame(enough);
  }
  for (int waited = 0; prefs.GetInt(keys::kTotalGames) == countedBefore; ++waited) {
    if (waited == kPatienceFrames) {
      error = "the game did not count the run";
      return std::nullopt;
    }
    Idle(1);
  }
  const ScoreManager* score = Managers::Score();
  return nlohmann::ordered_json{{"run", number},
                                {"score", score ? score->currentScore : 0},
                                {"coins", score ? score->runCoins : 0},
                                {"frames", frames},
                                {"TotalGames", prefs.GetInt(keys::kTotalGames)}};
}

int RunBot(const AppOptions& options, std::ostream& out) {
  std::string error;
  auto session = Session::Open(options, error);
  if (!session) {
    out << nlohmann::json{{"error", error}}.dump() << '\n' << std::flush;
    return 1;
  }
  Bot bot(*session, {options.botMaxScore, options.botFast});
  for (int run = 1; run <= options.runs; ++run) {
    if (PoliteStopAsked()) return 1;
    const std::optional<nlohmann::ordered_json> line = bot.PlayRun(run, error);
    if (!line && PoliteStopAsked()) return 1;
    if (!line) {
      out << nlohmann::json{{"error", "run " + std::to_string(run) + ": " + error}}.dump() << '\n' << std::flush;
      return 1;
    }
    // The line says the run is counted: it is on disk before it is printed.
    session->store().Flush();
    out << line->dump() << '\n' << std::flush;
  }
  return 0;
}

}  // namespace lw
