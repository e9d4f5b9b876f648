#include "app/bot.h"

#include <ostream>

#include "app/session.h"
#include "cars/car.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "road/obstacle.h"
#include "scoring/score_manager.h"

namespace lw {

namespace {
// Once an object's top edge is below the car's bottom edge (car at y -7, 2.6 tall; objects 1.2
// tall) it can no longer be caught nor hit: the car is free to leave its lane.
constexpr float kPassedY = -8.9f;
// Frames the bot waits for a button to appear, a run to start or the game to count a run before
// it gives up on the game: far longer than any screen transition or the game-over pause.
constexpr int kPatienceFrames = 30 * 120;
// A run that outlasts this many frames means the game no longer ends runs.
constexpr long long kLongestRunFrames = static_cast<long long>((Bot::kGiveUpSeconds + 600.0) * 120);

// The buttons that start a run, in the order they are tried: the saved-game notice's button
// (a player reads it and goes on), the how-to-play screen's play button (shown by the first play
// on a fresh install), the game-over popup's restart, the menu's play button.
constexpr const char* kStartButtons[] = {"SaveNoticeCard.OnClickDismiss", "ContinueButton.Playbtn",
                                         "ContinueButton.OnClickContinueButtonTutorialComplete",
                                         "RestartButton.OnClickRestartButton", "ContinueButton.OnClickContinueButton"};

bool RunActive() {
  const GameManager* game = Managers::Game();
  return game && game->isGameActive;
}

bool Resting(const Car& car) {
  const float x = car.gameObject().position().x;
  return x == car.leftLane || x == car.rightLane;
}
}  // namespace

Bot::Bot(Session& session, std::uint32_t seed)
    : session_(session), console_(session, consoleOut_), random_(seed * 2654435761u + 0x5bd1e995u) {}

void Bot::Idle(int frames) {
  for (int i = 0; i < frames; ++i) session_.Frame({});
}

bool Bot::PressFirstOf(std::initializer_list<const char*> names) {
  Scene& scene = session_.scene();
  for (const char* name : names) {
    const GameObject* object = scene.FindAny(name);
    if (!object || !object->activeInHierarchy()) continue;
    const auto* button = object->GetComponent<Button>();
    if (!button || !button->interactable) continue;
    consoleOut_.str("");
    console_.RunLine(std::string("press ") + name);
    if (consoleOut_.str().find("\"error\"") == std::string::npos) return true;
  }
  return false;
}

bool Bot::StartRun() {
  for (int waited = 0; waited < kPatienceFrames; ++waited) {
    if (RunActive()) return true;
    if (!PressFirstOf({kStartButtons[0], kStartButtons[1], kStartButtons[2], kStartButtons[3], kStartButtons[4]}))
      Idle(1);
  }
  return RunActive();
}

std::optional<float> Bot::Target(const Car& car, bool rightHalf) {
  const GameObject* road = session_.scene().FindAny("Obstacles");
  if (!road) return std::nullopt;
  const GameObject* nearest = nullptr;
  for (const GameObject* object : road->children()) {
    if (object->destroyed()) continue;
    const auto* obstacle = object->GetComponent<Obstacle>();
    if (!obstacle || obstacle->myType == ObstacleType::DIVIDER) continue;
    const Vec3 at = object->position();
    if ((at.x > 0.f) != rightHalf || at.y < kPassedY) continue;
    if (noticed_.insert(object->id()).second) {
      if (random_.Range(0.f, 1.f) < kMissChance) unseen_.insert(object->id());
      reactionLine_[object->id()] = random_.Range(kReactionLow, kReactionHigh);
    }
    if (unseen_.count(object->id()) || at.y > reactionLine_[object->id()]) continue;
    if (!nearest || at.y < nearest->position().y) nearest = object;
  }
  if (!nearest) return std::nullopt;
  const float x = nearest->position().x;
  if (nearest->GetComponent<Obstacle>()->myType != ObstacleType::HOLDER) return x;
  return x == car.leftLane ? car.rightLane : car.leftLane;
}

void Bot::SteerFrame() {
  const GameManager* game = Managers::Game();
  auto wants = [&](const Car* car, bool rightHalf) {
    if (!car || !Resting(*car)) return false;
    const std::optional<float> target = Target(*car, rightHalf);
    return target && *target != car->gameObject().position().x;
  };
  const bool left = wants(game ? game->red : nullptr, false);
  const bool right = wants(game ? game->blue : nullptr, true);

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
  }
  session_.Frame(input);
}

std::optional<nlohmann::ordered_json> Bot::PlayRun(int number, std::string& error) {
  KeyValueStore& prefs = session_.store();
  const std::int32_t countedBefore = prefs.GetInt(keys::TotalGames);
  if (!StartRun()) {
    error = "no run could be started: none of the play buttons answered";
    return std::nullopt;
  }
  noticed_.clear();
  unseen_.clear();
  reactionLine_.clear();
  const double started = session_.scene().clock().exactTime();
  long long frames = 0;
  while (RunActive()) {
    if (++frames > kLongestRunFrames) {
      error = "the run did not end";
      return std::nullopt;
    }
    if (session_.scene().clock().exactTime() - started < kGiveUpSeconds)
      SteerFrame();
    else
      Idle(1);
  }
  for (int waited = 0; prefs.GetInt(keys::TotalGames) == countedBefore; ++waited) {
    if (waited == kPatienceFrames) {
      error = "the game did not count the run";
      return std::nullopt;
    }
    Idle(1);
  }
  const ScoreManager* score = Managers::Score();
  return nlohmann::ordered_json{{"run", number},
                                {"score", score ? score->currentScore : 0},
                                {"coins", score ? score->CoinIG : 0},
                                {"frames", frames},
                                {"TotalGames", prefs.GetInt(keys::TotalGames)}};
}

int RunBot(const AppOptions& options, std::ostream& out) {
  std::string error;
  auto session = Session::Open(options, error);
  if (!session) {
    out << nlohmann::json{{"error", error}}.dump() << '\n' << std::flush;
    return 1;
  }
  Bot bot(*session, options.seed);
  for (int run = 1; run <= options.runs; ++run) {
    const std::optional<nlohmann::ordered_json> line = bot.PlayRun(run, error);
    if (!line) {
      out << nlohmann::json{{"error", "run " + std::to_string(run) + ": " + error}}.dump() << '\n' << std::flush;
      return 1;
    }
    out << line->dump() << '\n' << std::flush;
  }
  return 0;
}

}  // namespace lw
