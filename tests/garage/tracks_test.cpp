// Selecting tracks: the road, the previews, the camera, the stored choice.
#include <gtest/gtest.h>

#include "garage/garage_world.h"

namespace lw::testing {
namespace {

struct Selection {
  void (MyScript::*select)();
  int track;
  int r, g, b;  // camera background, of 255
};

class SelectTrack : public ::testing::TestWithParam<Selection> {};

TEST_P(SelectTrack, ShowsTheTrackEverywhereAndStoresIt) {
  const Selection& p = GetParam();
  GarageWorld w;
  w.Frames();
  w.g->TrackPanel->SetActive(true);
  const auto coins = w.store.GetInt("Coins");
  (w.g->*p.select)();
  const std::string picture = "track/" + std::to_string(p.track);
  EXPECT_EQ(w.SpriteOf(w.g->TheTrack), picture);
  for (const GameObject* preview : w.g->DemoTrack) EXPECT_EQ(w.SpriteOf(preview), picture) << preview->name;
  EXPECT_EQ(w.store.GetInt("Road"), p.track);
  EXPECT_FALSE(w.g->TrackPanel->activeSelf());
  EXPECT_EQ(w.camera->backgroundColor, Color::Rgb255(p.r, p.g, p.b));
  EXPECT_FLOAT_EQ(w.camera->backgroundColor.a, 1.f);
  // Selecting tests no ownership, charges nothing, plays nothing, sends nothing.
  EXPECT_EQ(w.store.GetInt("Coins"), coins);
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, SelectTrack,
                         ::testing::Values(Selection{&MyScript::SelectTrack1, 1, 59, 66, 71},
                                           Selection{&MyScript::SelectTrack2, 2, 59, 62, 103},
                                           Selection{&MyScript::SelectTrack3, 3, 34, 46, 111},
                                           Selection{&MyScript::SelectTrack4, 4, 83, 50, 55}));

TEST(SelectTrack, TrackOnesRedChannelIsFiftyNineOf255) {
  GarageWorld w;
  w.Frames();
  EXPECT_NEAR(w.camera->backgroundColor.r, 0.23137255f, 1e-7f);
}

TEST(SelectTrack, AFreshInstallDrivesTrackOne) {
  GarageWorld w;
  w.g->TrackPanel->SetActive(true);
  w.Frames();
  EXPECT_EQ(w.SpriteOf(w.g->TheTrack), "track/1");
  EXPECT_EQ(w.SpriteOf(w.g->DemoTrack[6]), "track/1");
  EXPECT_EQ(w.camera->backgroundColor, Color::Rgb255(59, 66, 71));
  EXPECT_EQ(w.store.GetInt("Road"), 1);
  EXPECT_FALSE(w.g->TrackPanel->activeSelf());
}

TEST(SelectTrack, TheStoredTrackComesBackAndAStrayOneIsIgnored) {
  for (const auto& [road, picture] : std::vector<std::pair<int, std::string>>{
           {3, "track/3"}, {4, "track/4"}, {0, "scene-road"}, {5, "scene-road"}, {-2, "scene-road"}}) {
    GarageWorld w;
    w.store.SetInt("FirstOpen", 1);
    w.store.SetInt("Road", road);
    w.g->TrackPanel->SetActive(true);
    w.Frames();
    EXPECT_EQ(w.SpriteOf(w.g->TheTrack), picture) << road;
    EXPECT_EQ(w.store.GetInt("Road"), road) << road;
    EXPECT_EQ(w.g->TrackPanel->activeSelf(), picture == "scene-road") << road;
  }
}

TEST(SelectTrack, SelectingTheSelectedTrackOnlyHidesThePanel) {
  GarageWorld w;
  w.Frames();
  w.g->SelectTrack2();
  w.g->TrackPanel->SetActive(true);
  const auto before = w.store.All();
  w.g->SelectTrack2();
  EXPECT_EQ(w.store.All(), before);
  EXPECT_EQ(w.SpriteOf(w.g->TheTrack), "track/2");
  EXPECT_FALSE(w.g->TrackPanel->activeSelf());
}

TEST(SelectTrack, ShortListsAreNeverReadPastTheirEnd) {
  GarageWorld w([](GarageWorld& world) {
    world.g->Tracks.resize(2);
    world.g->DemoTrack.resize(3);
    world.g->DemoTrack[1] = nullptr;
  });
  w.Frames();
  w.g->SelectTrack2();
  EXPECT_EQ(w.SpriteOf(w.g->TheTrack), "track/2");
  EXPECT_EQ(w.SpriteOf(w.g->DemoTrack[2]), "track/2");
  // No picture for track 4: the road keeps what it shows, the rest of the selection happens.
  w.g->TrackPanel->SetActive(true);
  w.g->SelectTrack4();
  EXPECT_EQ(w.SpriteOf(w.g->TheTrack), "track/2");
  EXPECT_EQ(w.store.GetInt("Road"), 4);
  EXPECT_FALSE(w.g->TrackPanel->activeSelf());
  EXPECT_EQ(w.camera->backgroundColor, Color::Rgb255(83, 50, 55));
}

}  // namespace
}  // namespace lw::testing
