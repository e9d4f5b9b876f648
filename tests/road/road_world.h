// A tiny world for the road and the cars: the registry with the nine managers and the three
// states, the "Obstacles" container, the effects players of the sound, and, when asked, the two
// cars, the end lines and a garage whose effects can be seen. Stepped frame by frame on a memory
// store.
#pragma once

#include <string>

#include "cars/car.h"
#include "cars/player_input_manager.h"
#include "flow/game_over_state.h"
#include "flow/game_play_state.h"
#include "flow/menu_state.h"
#include "frame/constants.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "garage/garage.h"
#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "road/audio_manager.h"
#include "road/camera_manager.h"
#include "road/difficulty_manager.h"
#include "road/obstacle.h"
#include "road/spawn_manager.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"
#include "services/analytics_manager.h"

namespace lw::testing {

// Builds a small game world that a test steps by hand, so it can put one object on the road and
// see what the managers make of it. The constructor assembles the objects and binds the pointers,
// but the menu state comes only with the first frame after Wake; tests therefore call Wake, then
// Frames(1), then set a state. Values the game saves land in the store that Pref reads, and
// objects from the spawner and from Place share the one container that OnRoad counts. Without
// their options, red, blue and garage stay null.
struct RoadWorldOptions {
  bool cars = false;
  bool lines = false;
  bool garage = false;
  std::uint32_t seed = 1;
};

class RoadWorld {
 public:
  explicit RoadWorld(RoadWorldOptions options = {}) : scene(store, assets, options.seed) {
    store.SetInt(keys::kFirstOpen, 1);  // no first-launch seeding by the garage
    // The clips must be in the bank before the FindClip calls further down, which look them up by
    // these names.
    for (const char* name : {"gameMusic", "uiClick", "collect", "winSound", "loseSound"}) AddClip(name);

    GameObject& registry = scene.CreateObject("Managers");
    registry.AddComponent<Managers>();
    game = &registry.AddComponent<GameManager>();
    registry.AddComponent<UIManager>();
    difficulty = &registry.AddComponent<DifficultyManager>();
    audio = &registry.AddComponent<AudioManager>();
    score = &registry.AddComponent<ScoreManager>();
    input = &registry.AddComponent<PlayerInputManager>();
    registry.AddComponent<AnalyticsManager>();
    registry.AddComponent<CameraManager>();
    spawner = &registry.AddComponent<SpawnManager>();
    scene.CreateObject("MenuState", &registry).AddComponent<MenuState>();
    scene.CreateObject("GamePlayState", &registry).AddComponent<GamePlayState>();
    scene.CreateObject("GameOverState", &registry).AddComponent<GameOverState>();
    obstacles = &scene.CreateObject("Obstacles");
    spawner->obstacleParent = obstacles;

    audio->musicSource = &Source("musicSource");
    audio->musicSource->loop = true;
    audio->soundSource = &Source("soundSource");
    audio->gameMusic = assets.FindClip("gameMusic");
    audio->uiClick = assets.FindClip("uiClick");
    audio->collect = assets.FindClip("collect");
    audio->winSound = assets.FindClip("winSound");
    audio->loseSound = assets.FindClip("loseSound");

    if (options.cars) {
      // Both cars start in their outer lane, so an object in an inner lane passes them unless the
      // test steers.
      red = &MakeCar("red", tags::kLeftCar, Constants::kLeftOuterLane, Constants::kLeftInnerLane);
      blue = &MakeCar("blue", tags::kRightCar, Constants::kRightOuterLane, Constants::kRightInnerLane);
      game->leftCar = red;
      game->rightCar = blue;
    }
    if (options.lines) {
      // Widths of 5.4 centred on -2.7 and 2.7 cover x from -5.4 to 0 and from 0 to 5.4, one line
      // per half; the destroyer's 10.8 covers both.
      Line("EndLeft", tags::kLeftEnd, -2.7f, 5.4f, -10.5f);
      Line("EndRight", tags::kRightEnd, 2.7f, 5.4f, -10.5f);
      Line("Destroyer", tags::kDestroyer, 0.f, 10.8f, -14.f);
    }
    if (options.garage) {
      garage = &scene.CreateObject("Garage").AddComponent<Garage>();
      // These are separate objects from red and blue, which carry the boxes that touch; a crash
      // hides the sprite here.
      garage->leftCar = &Drawn("CAR1");
      garage->rightCar = &Drawn("CAR2");
      garage->pickUpBurst = &scene.CreateObject("FuelBlast").AddComponent<ParticleSystem>();
      garage->coinBurst = &scene.CreateObject("CoinBlast").AddComponent<ParticleSystem>();
    }
  }

  // Wakes the scene; the game manager enters the menu on the first frame.
  void Wake() { scene.AwakeAll(scene.FindAny("Managers")); }

  // The same input goes into every frame, so a key in keysDown is down in each of them; for a
  // single press, pass it to one frame and run on without it.
  void Frames(int n, const InputState& in = {}) {
    for (int i = 0; i < n; ++i) scene.RunFrame(in);
  }
  // Frames until `seconds` of game time have passed.
  void Seconds(double seconds, const InputState& in = {}) {
    // The slack of 1e-9 keeps rounding in the clock from adding a frame: 0.5 seconds at 120 frames
    // a second is 60 frames, not 61.
    const double until = scene.clock().exactTime() + seconds;
    while (scene.clock().exactTime() + 1e-9 < until) scene.RunFrame(in);
  }

  // A road object of `type` at (x, y) under the container, as the spawner makes them.
  GameObject& Place(ObstacleType type, float x, float y) {
    // The reference returned is good only until the end of the frame that destroys the object. The
    // box reaches 0.6 below y, and a car's box tops out at -7 + 1.3 = -5.7, so the two meet once y
    // is down to about -5.1.
    Template recipe{"road object", [type](GameObject& o) {
                      o.AddComponent<Obstacle>().type = type;
                      o.AddComponent<BoxCollider>().size = {1.2f, 1.2f};
                    }};
    return *scene.Instantiate(recipe, {x, y, -1.f}, obstacles);
  }

  // A shown object with a tag and a box, for contacts.
  GameObject& Tagged(const std::string& tag, float x, float y, Vec2 size = {1.f, 1.f}) {
    GameObject& o = scene.CreateObject(tag.empty() ? "untagged" : tag);
    o.tag = tag;
    o.SetPosition({x, y, 0.f});
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }

  int Pref(const std::string& key) const { return store.GetInt(key); }
  // Empty as long as no state has been entered, as before the first frame.
  std::string StateName() const { return game->State() ? game->State()->ToString() : ""; }
  bool Played(const std::string& clip) const {
    for (const auto& p : scene.audio().played())
      if (p.clip == clip) return true;
    return false;
  }
  // Live objects under the container.
  int OnRoad() const {
    int n = 0;
    // A destroyed object stays among the children until the frame ends, so it has to be skipped
    // here.
    for (const GameObject* child : obstacles->children())
      if (!child->destroyed()) ++n;
    return n;
  }

  // The order of these three matters: the scene's constructor takes the store and the bank, so
  // both are built before it, and they outlive it on destruction.
  MemoryStore store;
  AssetBank assets;
  Scene scene;
  GameManager* game = nullptr;
  DifficultyManager* difficulty = nullptr;
  AudioManager* audio = nullptr;
  ScoreManager* score = nullptr;
  PlayerInputManager* input = nullptr;
  SpawnManager* spawner = nullptr;
  GameObject* obstacles = nullptr;
  Car* red = nullptr;
  Car* blue = nullptr;
  Garage* garage = nullptr;

 private:
  void AddClip(const std::string& name) {
    AudioClip clip;
    clip.name = name;
    clip.frames = 44100;  // one second
    assets.AddClip(clip);
  }
  AudioSource& Source(const std::string& label) {
    auto& source = scene.CreateObject("AudioManager." + label).AddComponent<AudioSource>();
    source.label = label;
    return source;
  }
  Car& MakeCar(const std::string& name, const char* tag, float outer, float inner) {
    GameObject& o = scene.CreateObject(name);
    o.tag = tag;
    o.SetPosition({outer, -7.f, -2.f});
    o.AddComponent<BoxCollider>().size = {1.3f, 2.6f};
    auto& car = o.AddComponent<Car>();
    car.leftLane = outer;
    car.rightLane = inner;
    car.moveInterval = 0.15f;
    car.rotationInterval = 0.075f;
    return car;
  }
  void Line(const std::string& name, const char* tag, float cx, float width, float y) {
    // Tagged names the object after its tag, so the real name is set afterwards.
    Tagged(tag, cx, y, {width, 0.2f}).name = name;
  }
  GameObject& Drawn(const std::string& name) {
    GameObject& o = scene.CreateObject(name);
    o.AddComponent<SpriteRenderer>();
    return o;
  }
};

}  // namespace lw::testing
