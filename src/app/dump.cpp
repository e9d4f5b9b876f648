/*
 * Turns a live session into JSON and compares such JSON with what a script expects. DumpState only
 * reads the scene, the managers and the objects. Dump starts from its result, then drains the
 * sound, address and log queues into it, so those entries appear in one dump only. DumpContains
 * needs no session and walks two JSON values side by side.
 */
#include "app/dump.h"

#include <algorithm>
#include <cmath>

#include "app/service_commands.h"
#include "app/session.h"
#include "cars/car.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "road/difficulty_manager.h"
#include "road/obstacle.h"
#include "scoring/score_manager.h"

namespace lw {

namespace {
using nlohmann::json;

json SpriteName(const Sprite* sprite) { return sprite ? json(sprite->name) : json(nullptr); }

// A missing car becomes null instead of being left out, so the left car stays at index 0 of "cars"
// and the right one at index 1.
json CarEntry(const Car* car) {
  if (!car) return nullptr;
  const GameObject& o = car->gameObject();
  const auto* renderer = o.GetComponent<SpriteRenderer>();
  return {{"x", o.position().x},
          {"y", o.position().y},
          {"angle", o.rotation()},
          {"drawn", renderer && renderer->enabled && o.activeInHierarchy()},
          {"sprite", SpriteName(renderer ? renderer->sprite : nullptr)}};
}

// Apart from "shown", a key exists only when the object has the matching component, so a script
// that expects "text" on an object without a label gets no match.
json ObjectEntry(const GameObject& o) {
  json entry{{"shown", o.activeInHierarchy()}};
  if (const auto* label = o.GetComponent<Label>()) entry["text"] = label->text;
  if (const auto* button = o.GetComponent<Button>()) entry["interactable"] = button->interactable;
  if (const auto* toggle = o.GetComponent<Toggle>()) {
    entry["on"] = toggle->isOn();
    entry["interactable"] = toggle->interactable;
  }
  if (const auto* image = o.GetComponent<Image>()) entry["sprite"] = SpriteName(image->sprite);
  // Written after the image's sprite, so an object with both components reports the renderer's.
  if (const auto* renderer = o.GetComponent<SpriteRenderer>()) entry["sprite"] = SpriteName(renderer->sprite);
  return entry;
}
}  // namespace

json DumpState(Session& session) {
  Scene& scene = session.scene();
  json out;
  out["frame"] = scene.clock().frame();
  out["time"] = scene.clock().time();
  GameManager* game = Managers::Game();
  out["state"] = game && game->State() ? json(game->State()->ToString()) : json(nullptr);
  out["isGameActive"] = game ? game->isGameActive : false;
  out["paused"] = scene.paused();
  const ScoreManager* score = Managers::Score();
  out["score"] = {{"currentScore", score ? score->currentScore : 0}, {"CoinIG", score ? score->runCoins : 0}};
  const DifficultyManager* difficulty = Managers::Difficulty();
  out["difficulty"] = {{"obstacleSpeed", difficulty ? difficulty->obstacleSpeed : 0.f},
                       {"spawnInterval", difficulty ? difficulty->spawnInterval : 0.f}};
  // Starts as an object because a default json is null: with no prefs saved, the dump still shows
  // {}.
  json prefs = json::object();
  for (const auto& [key, value] : scene.prefs().All()) prefs[key] = value;
  out["prefs"] = prefs;
  out["cars"] = json::array({CarEntry(game ? game->leftCar : nullptr), CarEntry(game ? game->rightCar : nullptr)});

  json road = json::array();
  if (const GameObject* container = scene.FindAny("Obstacles")) {
    for (const GameObject* child : container->children()) {
      // A destroyed child can still be listed under its parent, so it is skipped here.
      if (child->destroyed()) continue;
      const auto* obstacle = child->GetComponent<Obstacle>();
      if (!obstacle) continue;
      const auto* renderer = child->GetComponent<SpriteRenderer>();
      road.push_back({{"type", ObstacleTypeName(obstacle->type)},
                      {"x", child->position().x},
                      {"y", child->position().y},
                      {"moving", obstacle->enabled},
                      {"sprite", SpriteName(renderer ? renderer->sprite : nullptr)}});
    }
  }
  out["road"] = road;

  json objects = json::object();
  // Names can repeat, and the first listed, living object in scene order gets the entry. A
  // destroyed one does not use up its name, so a later namesake can still appear.
  for (const auto& o : scene.objects())
    if (o->listed && !o->name.empty() && !o->destroyed() && !objects.contains(o->name))
      objects[o->name] = ObjectEntry(*o);
  out["objects"] = objects;
  out["volume"] = scene.audio().volume();
  return out;
}

bool DumpContains(const json& actual, const json& expected) {
  // The tolerance never drops below 1e-4: expecting 0.5 allows 0.0001 either way, while expecting
  // 200 allows 0.02. Integers are compared this way too.
  if (expected.is_number() && actual.is_number())
    return std::fabs(actual.get<double>() - expected.get<double>()) <=
           1e-4 * std::max(1.0, std::fabs(expected.get<double>()));
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    // The contains test must come first, since reading a missing key of a const json is undefined.
    // Extra keys in the actual object are ignored, so an expected {} matches any object.
    for (const auto& [key, value] : expected.items())
      if (!actual.contains(key) || !DumpContains(actual[key], value)) return false;
    return true;
  }
  if (expected.is_array()) {
    // Equal sizes are required before the loop, which keeps actual[i] in range.
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!DumpContains(actual[i], expected[i])) return false;
    return true;
  }
  return actual == expected;
}

json Dump(Session& session) {
  json out = DumpState(session);
  json sounds = json::array();
  for (const auto& played : session.scene().audio().TakePlayed())
    sounds.push_back({{"source", played.source}, {"clip", played.clip}});
  out["sounds"] = sounds;
  json urls = json::array();
  for (const auto& address : session.urls().Take()) urls.push_back(address);
  out["urls"] = urls;
  DumpServices(session, out);
  json log = json::array();
  for (const auto& line : session.TakeLog())
    log.push_back({{"level", line.level == LogLevel::Error ? "error" : "info"}, {"text", line.text}});
  out["log"] = log;
  return out;
}

}  // namespace lw
