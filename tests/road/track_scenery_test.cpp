// The roadside follows the road picture: each track shows its own scenery and land beyond.
#include "road/track_scenery.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace lw::testing {
namespace {

// Wires TrackScenery by hand in a small scene, with one road renderer as the input and three
// roadside renderers as the outputs. Entry i of each layer's pictures belongs to entry i of
// tracks. The tests change the road's sprite, run one frame and compare sprite addresses, so the
// sprites need no names or images.
struct SceneryWorld {
  MemoryStore store;
  AssetBank assets;
  Scene scene{store, assets};
  std::array<Sprite, 4> tracks, roadsides, beyond;
  // Never added to the track list, so it acts as a road picture without a match.
  Sprite stranger;
  SpriteRenderer* road = nullptr;
  std::array<SpriteRenderer*, 2> sides{};
  SpriteRenderer* land = nullptr;

  SceneryWorld() {
    auto& follow = scene.CreateObject("TrackScenery").AddComponent<TrackScenery>();
    road = &scene.CreateObject("road").AddComponent<SpriteRenderer>();
    follow.road = road;
    // Must come before the loop, which indexes both layers.
    follow.layers.resize(2);
    for (std::size_t i = 0; i < 4; ++i) {
      follow.tracks.push_back(&tracks[i]);
      follow.layers[0].pictures.push_back(&roadsides[i]);
      follow.layers[1].pictures.push_back(&beyond[i]);
    }
    for (auto*& side : sides) {
      side = &scene.CreateObject("tile").AddComponent<SpriteRenderer>();
      follow.layers[0].tiles.push_back(side);
    }
    land = &scene.CreateObject("land").AddComponent<SpriteRenderer>();
    follow.layers[1].tiles.push_back(land);
    scene.AwakeAll();
  }
};

TEST(TrackScenery, EveryTrackPictureBringsItsOwnRoadsideAndLandBeyond) {
  SceneryWorld w;
  // Out of order, so each step changes the picture and one left over from the step before would
  // fail.
  for (std::size_t i : {2u, 0u, 3u, 1u}) {
    SCOPED_TRACE(i + 1);
    w.road->sprite = &w.tracks[i];
    w.scene.RunFrame({});
    for (const SpriteRenderer* side : w.sides) EXPECT_EQ(side->sprite, &w.roadsides[i]);
    EXPECT_EQ(w.land->sprite, &w.beyond[i]);
  }
}

TEST(TrackScenery, APictureOfNoTrackLeavesTheRoadsideAsItWas) {
  SceneryWorld w;
  // Starting from the second track makes the kept pictures differ from the first entries.
  w.road->sprite = &w.tracks[1];
  w.scene.RunFrame({});
  w.road->sprite = &w.stranger;
  w.scene.RunFrame({});
  EXPECT_EQ(w.sides[0]->sprite, &w.roadsides[1]);
  EXPECT_EQ(w.land->sprite, &w.beyond[1]);
}

}  // namespace
}  // namespace lw::testing
