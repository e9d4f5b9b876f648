// The autopilot of `lanewise --headless --bot --runs N --seed S`: plays N runs from the main menu
// through the scene's own buttons (pressed as the console presses them) and steers through the
// session's input (taps, clicks or arrow keys, whichever method the session reads), looking at
// the road objects: it catches the pick-ups and the coins and dodges the blocks. It plays
// imperfectly, so runs end: each object may go unseen, and it notices each object only when
// that object has come down to a reaction line drawn per object, which is often too late once
// the road is fast. Both come from the seed, so a seed always plays the same game.
//
// After each run it prints one JSON line: {"run", "score", "coins", "frames", "TotalGames"}, where
// `run` counts from 1 and `frames` are the frames the run was being played.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/console.h"
#include "platform/input_state.h"
#include "platform/random.h"

namespace lw {

class Car;
class Session;

class Bot {
 public:
  // How often an object goes unseen.
  static constexpr float kMissChance = 0.04f;
  // Each object is noticed once it has come down to a height drawn between these.
  static constexpr float kReactionLow = -1.5f;
  static constexpr float kReactionHigh = 7.f;
  // After this much game time in one run the bot stops steering, so every run ends.
  static constexpr double kGiveUpSeconds = 120.0;

  // `session` is non-owning and must outlive the bot.
  Bot(Session& session, std::uint32_t seed);

  // Starts a run from wherever the game stands (menu, how-to-play screen, game-over popup),
  // plays it to its end, waits for the game to count it, and returns its summary line with
  // `run` = `number`. Null, with the reason in `error`, when no run can be started or counted.
  std::optional<nlohmann::ordered_json> PlayRun(int number, std::string& error);

 private:
  bool StartRun();
  bool PressFirstOf(std::initializer_list<const char*> names);
  void SteerFrame();
  // The x the car should head for now, or none when nothing in its half needs it to move.
  std::optional<float> Target(const Car& car, bool rightHalf);
  void Idle(int frames);

  Session& session_;
  Console console_;
  std::ostringstream consoleOut_;
  Random random_;
  // Objects already looked at; those in `unseen` are ignored for good.
  std::set<std::uint64_t> noticed_;
  std::set<std::uint64_t> unseen_;
  std::map<std::uint64_t, float> reactionLine_;
};

// Opens the session of `options` and plays `options.runs` runs, one JSON line each on `out`.
// Exit code 0, or 1 when the session cannot be opened or the game stops answering.
int RunBot(const AppOptions& options, std::ostream& out);

}  // namespace lw
