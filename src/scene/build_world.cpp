// The world part of the scene: the camera, the road picture, the scrolling roadside, the end
// lines the road objects test, and the start line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "platform/sprite_renderer.h"
#include "road/camera_manager.h"
#include "road/difficulty_manager.h"
#include "road/land_beyond.h"
#include "road/obstacle.h"
#include "road/reset_position.h"
#include "road/scroll_script.h"
#include "road/start_line.h"
#include "road/track_scenery.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

namespace {

// Drawing layers: the road picture at the back, the roadside over it, the start line over both;
// road objects, cars and effects keep the default layer and sort by depth.
constexpr int kTrackLayer = -10;
constexpr int kSceneryLayer = -5;
constexpr int kStartLineLayer = -4;

constexpr float kTileHeight = 18.5f;
constexpr float kTileWidth = 13.5f;
// Beyond the road on a wide screen: this many tiles of land on each side cover a 32:9 screen.
constexpr int kSideTiles = 3;
constexpr float kRoadHalfWidth = 5.4f;
constexpr float kEndLineY = -10.5f;
constexpr float kDestroyerY = -14.f;
constexpr float kLineThickness = 0.2f;

// The roadside scrolls with the road while a run is on. It binds ScrollBackground to the frame and sets
// the tiles' speed to the objects' pace; on the frame a tile would pass the wrap line the step is
// shortened so the tile lands on it, so the two tiles stay exactly one tile apart however many
// times they wrap (a tile that overshot would wrap late and open a seam that only grows).
class RoadsideScroll : public Component {
 public:
  ScrollScript* scroll = nullptr;  // non-owning

  void Update() override {
    const GameManager* game = Managers::Game();
    const DifficultyManager* difficulty = Managers::Difficulty();
    if (!scroll || !scroll->background1 || !scroll->background2 || !game || !game->isGameActive || !difficulty) return;
    scroll->speed = LandingSpeed(difficulty->obstacleSpeed / difficulty->spawnInterval);
    scroll->ScrollBackground();
  }

 private:
  float LandingSpeed(float pace) const {
    const float dt = scene().clock().deltaTime();
    const float lowest = std::min(scroll->background1->position().y, scroll->background2->position().y);
    // As ScrollBackground computes the step, so that the landing is checked on the very same numbers.
    auto landing = [&](float speed) { return lowest + speed * scroll->heading().y * dt; };
    if (lowest <= ResetPosition::kWrapBelow || landing(pace) >= ResetPosition::kWrapBelow) return pace;
    float speed = (lowest - ResetPosition::kWrapBelow) / dt;
    while (landing(speed) > ResetPosition::kWrapBelow)
      speed = std::nextafter(speed, std::numeric_limits<float>::infinity());
    return speed;
  }
};

SpriteRenderer& Picture(SceneBuilder& b, GameObject& o, const std::string& sprite, int layer, Vec2 size = {}) {
  auto& renderer = o.AddComponent<SpriteRenderer>();
  renderer.sprite = b.SpriteNamed(sprite);
  renderer.sortingOrder = layer;
  renderer.size = size;
  return renderer;
}

void BuildCamera(SceneBuilder& b) {
  GameObject& o = b.Object("CameraManager.camera");
  o.SetPosition({0.f, 0.f, -10.f});
  auto& camera = o.AddComponent<Camera>();
  camera.orthographicSize = 12.f;
  camera.backgroundColor = Color::Rgb255(59, 66, 71);
  if (auto* manager = b.registry->GetComponent<CameraManager>()) manager->camera = &camera;
  b.scene.mainCamera = &camera;
}

// One roadside tile. Two tiles one tile apart cover 37 units, less than a tile plus the view
// (24 units), so each also draws copies of itself two tiles above and below: whichever tile is
// the lower one, the four pictures that matter form one unbroken strip. Beside each picture lie
// tiles of the land beyond the road, seen only where a wide screen shows more than the road.
GameObject& SceneryTile(SceneBuilder& b, const std::string& name, float y, TrackScenery& follow) {
  GameObject& tile = b.Object(name);
  tile.SetPosition({0.f, y, 0.f});
  follow.layers[0].tiles.push_back(&Picture(b, tile, "scenery/1", kSceneryLayer, {kTileWidth, kTileHeight}));
  tile.AddComponent<ResetPosition>();
  for (float offset : {0.f, 2 * kTileHeight, -2 * kTileHeight}) {
    if (offset != 0.f) {
      GameObject& copy = b.Object("", &tile);
      copy.listed = false;
      copy.localPosition = {0.f, offset, 0.f};
      follow.layers[0].tiles.push_back(&Picture(b, copy, "scenery/1", kSceneryLayer, {kTileWidth, kTileHeight}));
    }
    for (int k = 1; k <= kSideTiles; ++k) {
      for (float side : {-1.f, 1.f}) {
        GameObject& land = b.Object("", &tile);
        land.listed = false;
        land.localPosition = {side * kTileWidth * static_cast<float>(k), offset, 0.f};
        follow.layers[1].tiles.push_back(
            &Picture(b, land, "scenery/1/beyond", kSceneryLayer, {kTileWidth, kTileHeight}));
      }
    }
  }
  return tile;
}

void BuildScenery(SceneBuilder& b) {
  GameObject& track = b.Object("Garage.roadPicture");
  track.SetPosition({0.f, 0.f, 0.f});
  SpriteRenderer& road = Picture(b, track, "track/1", kTrackLayer);

  auto& follow = b.Object("TrackScenery").AddComponent<TrackScenery>();
  follow.road = &road;
  follow.layers.resize(2);
  for (int n = 1; n <= keys::kTracks; ++n) {
    const std::string number = std::to_string(n);
    follow.tracks.push_back(b.SpriteNamed("track/" + number));
    follow.layers[0].pictures.push_back(b.SpriteNamed("scenery/" + number));
    follow.layers[1].pictures.push_back(b.SpriteNamed("scenery/" + number + "/beyond"));
  }

  GameObject& first = SceneryTile(b, "Scenery1", 0.f, follow);
  GameObject& second = SceneryTile(b, "Scenery2", kTileHeight, follow);
  GameObject& scroller = b.Object("ScrollScript");
  auto& scroll = scroller.AddComponent<ScrollScript>();
  scroll.background1 = &first;
  scroll.background2 = &second;
  scroll.speed = DifficultyManager::kStartSpeed / DifficultyManager::kNormalInterval;
  scroller.AddComponent<RoadsideScroll>().scroll = &scroll;
  // The run's end effects, made later, tell it when the camera shakes.
  b.Object("LandBeyond").AddComponent<LandBeyond>().land = follow.layers[1].tiles;
}

void Line(SceneBuilder& b, const std::string& name, const char* tag, std::uint8_t layer, float left, float right,
          float y) {
  GameObject& o = b.Object(name);
  o.tag = tag;
  o.SetPosition({(left + right) / 2, y, -1.f});
  auto& box = o.AddComponent<BoxCollider>();
  box.size = {right - left, kLineThickness};
  box.layer = layer;
}

void BuildLines(SceneBuilder& b) {
  Line(b, "EndLeft", tags::kLeftEnd, layers::kEndLine, -kRoadHalfWidth, 0.f, kEndLineY);
  Line(b, "EndRight", tags::kRightEnd, layers::kEndLine, 0.f, kRoadHalfWidth, kEndLineY);
  Line(b, "Destroyer", tags::kDestroyer, layers::kDestroyer, -kRoadHalfWidth, kRoadHalfWidth, kDestroyerY);
  KeepApartWhatNeverReacts(b.scene.contacts());
}

void BuildStartLine(SceneBuilder& b) {
  GameObject& marking = b.Object("StartLine.startL");
  // Before the first run it lies just in front of the cars, clear of the menu's buttons.
  marking.SetPosition({0.f, -5.f, -0.5f});
  Picture(b, marking, "startline", kStartLineLayer);
  b.Object("StartLine").AddComponent<StartLine>().startL = &marking;
}

}  // namespace

void BuildWorld(SceneBuilder& b) {
  BuildCamera(b);
  BuildScenery(b);
  BuildLines(b);
  BuildStartLine(b);
}

}  // namespace lw
