// The spawner: when and where objects appear, which track's templates are used, the game-over
// freeze and clearing, and the menu's clean-up of an abandoned run.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "road/road_world.h"

namespace lw::testing {
namespace {

// Templates named "<track>/<slot>" and "<track>/divider", so every object tells where it came from.
Template Named(const std::string& name, ObstacleType type) {
  return {name, [type](GameObject& o) { o.AddComponent<Obstacle>().type = type; }};
}

void FillTracks(SpawnManager& spawner, std::size_t slots = 10) {
  std::vector<Template>* rows[] = {&spawner.track1Objects, &spawner.track2Objects, &spawner.track3Objects,
                                   &spawner.track4Objects};
  Template* dividers[] = {&spawner.track1Divider, &spawner.track2Divider, &spawner.track3Divider,
                          &spawner.track4Divider};
  for (int track = 1; track <= 4; ++track) {
    rows[track - 1]->clear();
    for (std::size_t slot = 0; slot < slots; ++slot)
      rows[track - 1]->push_back(Named(std::to_string(track) + "/" + std::to_string(slot),
                                       slot % 3 == 2 ? ObstacleType::Block : ObstacleType::PickUp));
    *dividers[track - 1] = Named(std::to_string(track) + "/divider", ObstacleType::Divider);
  }
}

// Records every object the moment it is laid (its x never changes afterwards, but its y does).
struct Laid {
  std::string name;
  float x;
  double time;
  std::uint64_t id;
};

class SpawnWorld {
 public:
  explicit SpawnWorld(int road = 1, std::uint32_t seed = 1, std::size_t slots = 10) : w_({.seed = seed}) {
    if (road != 0) w_.store.SetInt(keys::kRoad, road);
    FillTracks(*w_.spawner, slots);
    w_.Wake();
    w_.Frames(1);
  }
  RoadWorld& world() { return w_; }

  void StartRun() { world().game->SetState<GamePlayState>(); }

  // Runs frames, noting every new object under the container.
  void Run(double seconds) {
    RoadWorld& r = world();
    const double until = r.scene.clock().exactTime() + seconds;
    while (r.scene.clock().exactTime() + 1e-9 < until) {
      r.Frames(1);
      for (const GameObject* child : r.obstacles->children())
        if (seen.insert(child->id()).second)
          laid.push_back({child->name, child->position().x, r.scene.clock().exactTime(), child->id()});
    }
  }

  std::vector<Laid> Objects(bool dividers) const {
    std::vector<Laid> out;
    for (const Laid& l : laid)
      if ((l.name.find("divider") != std::string::npos) == dividers) out.push_back(l);
    return out;
  }

  std::vector<Laid> laid;
  std::set<std::uint64_t> seen;

 private:
  RoadWorld w_;
};

TEST(Spawner, FirstObjectOfEachHalfComesAfterTheStartAndWithinASecond) {
  for (std::uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SpawnWorld s(1, seed);
    s.StartRun();
    EXPECT_EQ(s.world().OnRoad(), 0);  // nothing in the call that starts the run
    const double start = s.world().scene.clock().exactTime();
    s.Run(1.1);
    for (bool right : {false, true}) {
      auto objects = s.Objects(false);
      auto first = std::find_if(objects.begin(), objects.end(), [&](const Laid& l) { return (l.x > 0) == right; });
      ASSERT_NE(first, objects.end());
      EXPECT_GT(first->time, start);
      EXPECT_LE(first->time, start + 1.0 + 1.0 / 120);
    }
  }
}

TEST(Spawner, EachHalfUsesOnlyItsOwnLanesAndBoth) {
  SpawnWorld s(1, 7);
  s.StartRun();
  s.Run(30);
  std::set<float> left, right;
  for (const Laid& l : s.Objects(false)) (l.x < 0 ? left : right).insert(l.x);
  EXPECT_EQ(left, (std::set<float>{Constants::kLeftOuterLane, Constants::kLeftInnerLane}));
  EXPECT_EQ(right, (std::set<float>{Constants::kRightInnerLane, Constants::kRightOuterLane}));
  std::set<float> marks;
  for (const Laid& l : s.Objects(true)) marks.insert(l.x);
  EXPECT_EQ(marks, (std::set<float>{-2.7f, 2.7f}));
}

TEST(Spawner, AtTheStartingIntervalOnePerSecondPerHalfAndFourDividerPairs) {
  SpawnWorld s(1, 3);
  s.StartRun();
  s.Run(1.05);  // past every first delay
  const std::size_t before = s.laid.size();
  const auto objectsBefore = s.Objects(false).size();
  const auto marksBefore = s.Objects(true).size();
  s.Run(10.0);
  ASSERT_GT(s.laid.size(), before);
  const auto objects = s.Objects(false).size() - objectsBefore;
  const auto marks = s.Objects(true).size() - marksBefore;
  EXPECT_EQ(objects, 20u);  // ten per half
  EXPECT_EQ(marks, 80u);    // forty pairs
}

TEST(Spawner, TheSavedRoadPicksTheTrack) {
  SpawnWorld s(3, 11);
  s.StartRun();
  s.Run(6);
  ASSERT_FALSE(s.laid.empty());
  std::set<std::string> slots;
  for (const Laid& l : s.laid) {
    EXPECT_EQ(l.name.substr(0, 2), "3/") << l.name;
    slots.insert(l.name);
  }
  EXPECT_TRUE(slots.count("3/divider"));
}

TEST(Spawner, RoadOutsideOneToFourLaysNothingButTheRunGoesOn) {
  for (int road : {0, 5, -1}) {
    SpawnWorld s(road);
    s.StartRun();
    s.Run(4);
    EXPECT_TRUE(s.laid.empty()) << "Road " << road;
    EXPECT_TRUE(s.world().game->isGameActive);
    // A track chosen during the run is used from the next drop on.
    s.world().store.SetInt(keys::kRoad, 2);
    s.Run(1.1);
    EXPECT_FALSE(s.laid.empty());
  }
}

TEST(Spawner, AShortTrackArrayIsNeverReadPastItsEnd) {
  SpawnWorld s(1, 5, 3);
  s.StartRun();
  s.Run(40);
  const auto objects = s.Objects(false);
  ASSERT_FALSE(objects.empty());
  for (const Laid& l : objects) EXPECT_TRUE(l.name == "1/0" || l.name == "1/1" || l.name == "1/2") << l.name;
  // About three draws in ten land inside: far fewer than the eighty of a full array.
  EXPECT_LT(objects.size(), 50u);
}

TEST(Spawner, GameOverFreezesTheRoadAndClearsItOneAndAHalfSecondsLater) {
  SpawnWorld s(1, 9);
  s.StartRun();
  s.Run(3);
  RoadWorld& w = s.world();
  ASSERT_GT(w.OnRoad(), 0);
  w.game->SetState<GameOverState>();
  std::vector<float> heights;
  for (const GameObject* child : w.obstacles->children()) {
    EXPECT_FALSE(child->GetComponent<Obstacle>()->enabled);
    heights.push_back(child->position().y);
  }
  const std::size_t laidAtGameOver = s.laid.size();
  s.Run(1.49);
  EXPECT_EQ(s.laid.size(), laidAtGameOver);  // nothing new
  std::vector<float> later;
  for (const GameObject* child : w.obstacles->children()) later.push_back(child->position().y);
  EXPECT_EQ(later, heights);
  s.Run(0.02);
  EXPECT_EQ(w.OnRoad(), 0);
  EXPECT_EQ(w.Pref(keys::kTotalGames), 1);
}

TEST(Spawner, RukoAndClearWalkOnlyTheDirectChildren) {
  SpawnWorld s(0);
  RoadWorld& w = s.world();
  GameObject& plain = w.scene.CreateObject("no obstacle", w.obstacles);
  GameObject& object = w.Place(ObstacleType::Coin, 0.f, 0.f);
  GameObject& below = w.scene.CreateObject("below", &object);
  below.AddComponent<Obstacle>();
  w.spawner->FreezeObstacles();
  EXPECT_FALSE(object.GetComponent<Obstacle>()->enabled);
  EXPECT_TRUE(below.GetComponent<Obstacle>()->enabled);
  w.spawner->ClearObstacles();
  EXPECT_TRUE(plain.destroyed());
  EXPECT_TRUE(object.destroyed());
  w.Frames(1);
  EXPECT_TRUE(w.obstacles->children().empty());
}

TEST(Spawner, StopSpawningEndsTheRoutines) {
  SpawnWorld s(1);
  s.StartRun();
  s.Run(2);
  s.world().spawner->StopSpawning();
  const std::size_t laid = s.laid.size();
  s.Run(3);
  EXPECT_EQ(s.laid.size(), laid);
  EXPECT_TRUE(s.world().game->isGameActive);
}

// The menu ends an abandoned run for good: its objects go, so none can end a "run" from the
// main menu, and its routines stop, so none spawns beside the next run's.
TEST(Spawner, TheMenuClearsTheRoadAndStopsTheRoutinesOfAnAbandonedRun) {
  SpawnWorld s(1, 13);
  RoadWorld& w = s.world();
  s.StartRun();
  s.Run(2.5);
  ASSERT_GT(w.OnRoad(), 0);
  w.game->SetState<MenuState>();
  s.Run(1.0 / 120);
  EXPECT_EQ(w.OnRoad(), 0);
  EXPECT_EQ(w.StateName(), "MenuState");

  // A run started again at once gets one object per second per half, not two.
  s.StartRun();
  s.Run(1.05);
  const auto before = s.Objects(false).size();
  s.Run(5.0);
  EXPECT_EQ(s.Objects(false).size() - before, 10u);
}

TEST(Spawner, AnObjectLeftFromAnAbandonedRunCannotEndARunFromTheMenu) {
  RoadWorld w({.cars = true, .lines = true});
  w.Wake();
  w.Frames(1);
  w.game->SetState<GamePlayState>();
  // A pick-up in the lane the left car is not in: it would reach the end line in about a second.
  w.Place(ObstacleType::PickUp, Constants::kLeftInnerLane, 0.f);
  w.Frames(10);
  w.game->SetState<MenuState>();
  w.Seconds(3);
  EXPECT_EQ(w.StateName(), "MenuState");
  EXPECT_EQ(w.Pref(keys::kLeftBrain), 0);
}

}  // namespace
}  // namespace lw::testing
