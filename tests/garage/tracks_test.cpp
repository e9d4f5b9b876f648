// Selecting tracks: the road, the previews, the camera, the stored choice.
#include <gtest/gtest.h>

#include <optional>

#include "garage/garage_world.h"
#include "support/fake_services.h"

namespace lw::testing {
namespace {

// The button is held as a pointer to a member function, so one test body can run all four
// selections.
struct Selection {
  void (Garage::*select)();
  int track;
  int r, g, b;  // camera background, of 255
};

class SelectTrack : public ::testing::TestWithParam<Selection> {};

TEST_P(SelectTrack, ShowsTheTrackEverywhereAndStoresIt) {
  const Selection& p = GetParam();
  GarageWorld w;
  // On a fresh install these frames already select track 1. In that case the pictures, the colour
  // and "Road" are set before the press, which then only has to hide the panel.
  w.Frames();
  w.g->trackShop->SetActive(true);
  const auto coins = w.store.GetInt("Coins");
  (w.g->*p.select)();
  const std::string picture = "track/" + std::to_string(p.track);
  EXPECT_EQ(w.SpriteOf(w.g->roadPicture), picture);
  for (const GameObject* preview : w.g->trackPreviews) EXPECT_EQ(w.SpriteOf(preview), picture) << preview->name;
  EXPECT_EQ(w.store.GetInt("Road"), p.track);
  EXPECT_FALSE(w.g->trackShop->activeSelf());
  EXPECT_EQ(w.camera->backgroundColor, Color::Rgb255(p.r, p.g, p.b));
  // Rgb255 is given no alpha, so full opacity is checked on its own.
  EXPECT_FLOAT_EQ(w.camera->backgroundColor.a, 1.f);
  // Selecting tests no ownership, charges nothing, plays nothing, sends nothing.
  EXPECT_EQ(w.store.GetInt("Coins"), coins);
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, SelectTrack,
                         ::testing::Values(Selection{&Garage::SelectTrack1, 1, 59, 66, 71},
                                           Selection{&Garage::SelectTrack2, 2, 59, 62, 103},
                                           Selection{&Garage::SelectTrack3, 3, 34, 46, 111},
                                           Selection{&Garage::SelectTrack4, 4, 83, 50, 55}));

TEST(SelectTrack, TrackOnesRedChannelIsFiftyNineOf255) {
  GarageWorld w;
  w.Frames();
  // 59 / 255 is 0.23137255. One channel step is about 0.0039, far more than the tolerance, so 58
  // or 60 would fail.
  EXPECT_NEAR(w.camera->backgroundColor.r, 0.23137255f, 1e-7f);
}

TEST(SelectTrack, AFreshInstallDrivesTrackOne) {
  GarageWorld w;
  // The shop is opened before start-up runs, so finding it closed afterwards shows that a fresh
  // install goes through a real selection, not just a write of "Road".
  w.g->trackShop->SetActive(true);
  w.Frames();
  EXPECT_EQ(w.SpriteOf(w.g->roadPicture), "track/1");
  EXPECT_EQ(w.SpriteOf(w.g->trackPreviews[6]), "track/1");
  EXPECT_EQ(w.camera->backgroundColor, Color::Rgb255(59, 66, 71));
  EXPECT_EQ(w.store.GetInt("Road"), 1);
  EXPECT_FALSE(w.g->trackShop->activeSelf());
}

// A saved "Road" that names no track would leave the road empty for ever: it drives track 1, the
// save is put right and the log says so. A "Road" never saved is not written by a later launch.
TEST(SelectTrack, TheStoredTrackComesBackAndAStrayOneDrivesTrackOne) {
  struct Case {
    // Empty means the key is never written, which is not the same as a saved 0: 0 is corrected to
    // 1, while an absent key stays absent.
    std::optional<int> road;
    const char* picture;
    std::optional<int> stored;
    bool logged;
  };
  // Tracks run from 1 to 4, so 0 and 5 are the nearest values outside on either side.
  for (const Case& c : std::vector<Case>{{3, "track/3", 3, false},
                                         {4, "track/4", 4, false},
                                         {0, "track/1", 1, true},
                                         {5, "track/1", 1, true},
                                         {-2, "track/1", 1, true},
                                         {std::nullopt, "scene-road", std::nullopt, false}}) {
    SCOPED_TRACE(c.road ? std::to_string(*c.road) : "never saved");
    // Declared before the world, so that it exists when start-up runs and outlives the world.
    LogRecorder log;
    GarageWorld w;
    w.store.SetInt("FirstOpen", 1);
    if (c.road) w.store.SetInt("Road", *c.road);
    w.g->trackShop->SetActive(true);
    w.Frames();
    EXPECT_EQ(w.SpriteOf(w.g->roadPicture), c.picture);
    // HasKey() is asked first because a plain number from GetInt() cannot say that the key is
    // absent.
    EXPECT_EQ(w.store.HasKey("Road") ? std::optional<int>(w.store.GetInt("Road")) : std::nullopt, c.stored);
    // The panel stays open exactly when no track was selected at start-up, which the untouched
    // scene road gives away.
    EXPECT_EQ(w.g->trackShop->activeSelf(), std::string(c.picture) == "scene-road");
    EXPECT_EQ(log.Containing("\"Road\"").size(), c.logged ? 1u : 0u);
  }
}

TEST(SelectTrack, SelectingTheSelectedTrackOnlyHidesThePanel) {
  GarageWorld w;
  w.Frames();
  w.g->SelectTrack2();
  w.g->trackShop->SetActive(true);
  // The copy is taken after the first press, so it already holds Road = 2; the second press must
  // leave every key as it is.
  const auto before = w.store.All();
  w.g->SelectTrack2();
  EXPECT_EQ(w.store.All(), before);
  EXPECT_EQ(w.SpriteOf(w.g->roadPicture), "track/2");
  EXPECT_FALSE(w.g->trackShop->activeSelf());
}

TEST(SelectTrack, ShortListsAreNeverReadPastTheirEnd) {
  GarageWorld w([](GarageWorld& world) {
    // Track n uses picture n - 1, so two pictures serve tracks 1 and 2 only. Among the previews
    // the null at index 1 is passed over and index 2 is still painted.
    world.g->trackPictures.resize(2);
    world.g->trackPreviews.resize(3);
    world.g->trackPreviews[1] = nullptr;
  });
  w.Frames();
  w.g->SelectTrack2();
  EXPECT_EQ(w.SpriteOf(w.g->roadPicture), "track/2");
  EXPECT_EQ(w.SpriteOf(w.g->trackPreviews[2]), "track/2");
  // No picture for track 4: the road keeps what it shows, the rest of the selection happens.
  w.g->trackShop->SetActive(true);
  // Track 4 would read index 3 of two pictures. Afterwards the road and the save differ: track/2
  // is shown beside Road = 4.
  w.g->SelectTrack4();
  EXPECT_EQ(w.SpriteOf(w.g->roadPicture), "track/2");
  EXPECT_EQ(w.store.GetInt("Road"), 4);
  EXPECT_FALSE(w.g->trackShop->activeSelf());
  EXPECT_EQ(w.camera->backgroundColor, Color::Rgb255(83, 50, 55));
}

}  // namespace
}  // namespace lw::testing
