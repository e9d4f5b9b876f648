// The autopilot of `lanewise --headless --bot --runs N --seed S`: plays N runs from the main menu
// through the scene's own buttons (pressed as the console presses them, through what lies on
// top) and steers through the session's input (taps, clicks or arrow keys, whichever method the
// session reads). It reads what a player sees, the road objects with their lanes and heights and
// the pace they come at, and plans each car's lane with the slide time in mind (app/bot_planner.h):
// it catches every pick-up and coin it can and never slides into a block that is near.
//
// A run ends the way a player's does: once it has scored `maxScore` (or played kGiveUpSeconds)
// the bot lets the next pick-up on the left half pass. With `fast` it first switches fast mode on in the settings,
// as a player would.
//
// After each run it prints one JSON line: {"run", "score", "coins", "frames", "TotalGames"}, where
// `run` counts from 1 and `frames` are the frames the run was being played.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/bot_planner.h"
#include "app/console.h"
#include "platform/input_state.h"

namespace lw {

class Car;
class GameObject;
class Obstacle;
class Session;

struct BotStyle {
  int maxScore = 0;  // 0: no cap but kGiveUpSeconds
  bool fast = false;
};

class Bot {
 public:
  // After this much game time in one run the bot lets the next pick-up pass, so every run ends.
  static constexpr double kGiveUpSeconds = 400.0;

  // `session` is non-owning and must outlive the bot.
  explicit Bot(Session& session, BotStyle style = {});

  // Starts a run from wherever the game stands (menu, how-to-play screen, game-over popup),
  // plays it to its end, waits for the game to count it, and returns its summary line with
  // `run` = `number`. Null, with the reason in `error`, when no run can be started or counted.
  std::optional<nlohmann::ordered_json> PlayRun(int number, std::string& error);

 private:
  struct NamedButton {
    std::string name;
    GameObject* object = nullptr;  // looked up once: the scene's objects live as long as it
  };
  NamedButton Lookup(const std::string& name) const;
  bool Answers(const NamedButton& button) const;
  bool Press(const std::string& line);
  bool PressFirstOf(std::initializer_list<const NamedButton*> buttons);
  bool StartRun();
  bool SwitchFastModeOn(std::string& error);
  void SteerFrame(bool letPickUpsPass);
  // What a player sees of the road this frame, each half in the order the objects were laid.
  void LookAtRoad();
  bool WantsToSteer(const Car* car, bool rightHalf, bool letPickUpsPass);
  void Idle(int frames);

  Session& session_;
  BotStyle style_;
  Console console_;
  std::ostringstream consoleOut_;
  // What the bot looks at, found once.
  GameObject* road_ = nullptr;
  // The road objects of the last frame with their component, by id (ids are never reused), and
  // the lists of this frame; kept so that a frame allocates nothing.
  struct KnownObject {
    std::uint64_t id;
    const Obstacle* obstacle;
  };
  std::vector<KnownObject> known_, knownNext_;
  std::vector<SeenObject> seen_[2];  // left half, right half
  NamedButton saveNotice_, tutorialPlay_, restart_, menuPlay_, settings_, fastModeToggle_;
  // With the finger-down method: the fingers put down in the last frame, lifted in this one.
  std::vector<Touch> fingersDown_;
  int nextFinger_ = 0;
};

// Opens the session of `options` and plays `options.runs` runs, one JSON line each on `out`.
// Exit code 0, or 1 when the session cannot be opened or the game stops answering.
int RunBot(const AppOptions& options, std::ostream& out);

}  // namespace lw
