// Applying packs to the cars, and the skins and marks the start-up restores.
#include <gtest/gtest.h>

#include "garage/garage_world.h"

namespace lw::testing {
namespace {

TEST(ApplyPack, OwnedPackDressesTheChosenCarAndIsStored) {
  GarageWorld w;
  // The first frames seed the empty store, BUY1 = 1 included, so pack 1 is owned without a
  // purchase.
  w.Frames();
  w.g->skinShop->SetActive(true);
  w.g->ChooseRightCar();
  w.g->ChooseModel3();
  w.g->ApplyPack1();
  // Sprite names read car/pack/model with the model counted from one, while CARM2 keeps a
  // zero-based index: model 3 is saved as 2.
  EXPECT_EQ(w.SpriteOf(w.g->rightPreview), "car/1/3");
  EXPECT_EQ(w.SpriteOf(w.g->rightCar), "car/1/3");
  EXPECT_EQ(w.SpriteOf(w.g->leftPreview), "scene-car");
  EXPECT_EQ(w.SpriteOf(w.g->leftCar), "scene-car");
  EXPECT_EQ(w.store.GetInt("CARR"), 1);
  EXPECT_EQ(w.store.GetInt("CARM2"), 2);
  // The side that was not dressed gets no key at all, not even a zero.
  EXPECT_FALSE(w.store.HasKey("CARL"));
  EXPECT_FALSE(w.g->skinShop->activeSelf());
  EXPECT_EQ(w.store.GetInt("Coins"), 0);
}

TEST(ApplyPack, TheChoicesStayForTheNextPack) {
  GarageWorld w;
  // With FirstOpen already 1 start-up seeds nothing, so even pack 1 has to be marked as owned by
  // hand.
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("BUY1", 1);
  w.store.SetInt("BUY9", 1);
  w.Frames();
  w.g->ChooseLeftCar();
  w.g->ChooseModel4();
  w.g->ApplyPack1();
  // Nothing is chosen again between the two packs: pack 9 goes to the same left car and model, so
  // CARL moves from 1 to 9 while CARM1 stays 3.
  w.g->ApplyPack9();
  EXPECT_EQ(w.SpriteOf(w.g->leftCar), "car/9/4");
  EXPECT_EQ(w.SpriteOf(w.g->leftPreview), "car/9/4");
  EXPECT_EQ(w.store.GetInt("CARL"), 9);
  EXPECT_EQ(w.store.GetInt("CARM1"), 3);
  EXPECT_EQ(w.g->chosenCar, 1);
  EXPECT_EQ(w.g->chosenModel, 4);
}

TEST(ApplyPack, APackNotOwnedAsksToBuyItWhateverIsChosen) {
  // Ownership is tested ahead of the choices: the popup opens even when no car or model is chosen
  // yet.
  for (bool chosen : {false, true}) {
    GarageWorld w;
    w.Frames();
    w.g->skinShop->SetActive(true);
    if (chosen) {
      w.g->ChooseLeftCar();
      w.g->ChooseModel1();
    }
    // The whole store is copied, so a stray write to any key shows up, not just one to the skin
    // keys.
    const auto before = w.store.All();
    w.g->ApplyPack3();
    EXPECT_TRUE(w.g->packLocked->activeSelf()) << chosen;
    EXPECT_EQ(w.store.All(), before) << chosen;
    EXPECT_EQ(w.SpriteOf(w.g->leftCar), "scene-car") << chosen;
    EXPECT_TRUE(w.g->skinShop->activeSelf()) << chosen;
  }
}

TEST(ApplyPack, OnlyTheValueOneCountsAsOwned) {
  GarageWorld w;
  w.store.SetInt("FirstOpen", 1);
  // Ownership is an exact comparison with 1, not a test for non-zero, so a 2 leaves pack 4 locked.
  w.store.SetInt("BUY4", 2);
  w.Frames();
  w.g->ChooseLeftCar();
  w.g->ChooseModel1();
  w.g->ApplyPack4();
  EXPECT_TRUE(w.g->packLocked->activeSelf());
  EXPECT_FALSE(w.store.HasKey("CARL"));
}

TEST(ApplyPack, WithoutACarOrAModelNothingHappens) {
  struct Case {
    std::int32_t car, model;
  };
  // Cars are 1 and 2, models 1 to 4, and 0 means not chosen. The cases are nothing chosen, no car,
  // no model, car 3 and model 5 just past their ranges, and a negative model.
  for (const Case c : {Case{0, 0}, Case{0, 2}, Case{1, 0}, Case{3, 2}, Case{2, 5}, Case{1, -1}}) {
    GarageWorld w;
    w.Frames();
    w.g->skinShop->SetActive(true);
    w.g->chosenCar = c.car;
    w.g->chosenModel = c.model;
    const auto before = w.store.All();
    w.g->ApplyPack1();
    EXPECT_EQ(w.store.All(), before) << c.car << "/" << c.model;
    EXPECT_TRUE(w.g->skinShop->activeSelf()) << c.car << "/" << c.model;
    // Pack 1 is owned here, so the popup must stay closed: a missing choice is refused silently.
    EXPECT_FALSE(w.g->packLocked->activeSelf());
    EXPECT_EQ(w.SpriteOf(w.g->leftCar), "scene-car");
    EXPECT_EQ(w.SpriteOf(w.g->rightCar), "scene-car");
  }
}

TEST(ApplyPack, AModelThePackDoesNotHaveChangesNothing) {
  // Two pictures are left, at indexes 0 and 1. Model 3 needs index 2, so the apply has to stop
  // before it stores a key or closes the shop.
  GarageWorld w([](GarageWorld& world) { world.g->pack1.resize(2); });
  w.Frames();
  w.g->skinShop->SetActive(true);
  w.g->ChooseLeftCar();
  w.g->ChooseModel3();
  w.g->ApplyPack1();
  EXPECT_FALSE(w.store.HasKey("CARL"));
  EXPECT_EQ(w.SpriteOf(w.g->leftCar), "scene-car");
  EXPECT_TRUE(w.g->skinShop->activeSelf());
}

// carl and carr are pack numbers, carm1 and carm2 zero-based model indexes for the left and right
// car: 17 with 3 is shown as car/17/4.
struct Stored {
  std::int32_t carl, carm1, carr, carm2;
  std::string left, right;  // sprites of the left and right car (and their previews) after start-up
};

class RestoredSkins : public ::testing::TestWithParam<Stored> {};

TEST_P(RestoredSkins, StartUpShowsTheStoredSkinsAndIgnoresWhatCannotBeShown) {
  const Stored& p = GetParam();
  GarageWorld w;
  // The saves must be in place before Frames(), because start-up reads them there; FirstOpen = 1
  // keeps the first-launch seeding out of the way.
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("CARL", p.carl);
  w.store.SetInt("CARM1", p.carm1);
  w.store.SetInt("CARR", p.carr);
  w.store.SetInt("CARM2", p.carm2);
  w.Frames();
  EXPECT_EQ(w.SpriteOf(w.g->leftCar), p.left);
  EXPECT_EQ(w.SpriteOf(w.g->leftPreview), p.left);
  EXPECT_EQ(w.SpriteOf(w.g->rightCar), p.right);
  EXPECT_EQ(w.SpriteOf(w.g->rightPreview), p.right);
}

// Packs 1 to 17 and model indexes 0 to 3 can be shown; anything else leaves the scene's own
// sprite. In the third row the model indexes are valid and in the fourth the packs are, so each
// car there is refused for one value alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoredSkins,
    ::testing::Values(Stored{0, 0, 1, 2, "scene-car", "car/1/3"},      // only the right car was ever dressed
                      Stored{17, 3, 5, 0, "car/17/4", "car/5/1"},      // both, at the ends of the ranges
                      Stored{18, 0, -1, 0, "scene-car", "scene-car"},  // pack numbers out of range
                      Stored{3, 4, 3, -1, "scene-car", "scene-car"},   // model indexes out of range
                      Stored{2, 1, 2, 1, "car/2/2", "car/2/2"}));      // the same skin on both

// Both saved pairs lie inside the general ranges, pack 7 with index 2 and pack 8 with index 0.
// Only the lists' real sizes, one and zero, can stop the read.
TEST(RestoredSkins, AShortPackListIsNeverReadPastItsEnd) {
  GarageWorld w([](GarageWorld& world) {
    world.g->pack7.resize(1);
    world.g->pack8.clear();
  });
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("CARL", 7);
  w.store.SetInt("CARM1", 2);
  w.store.SetInt("CARR", 8);
  w.store.SetInt("CARM2", 0);
  w.Frames();
  EXPECT_EQ(w.SpriteOf(w.g->leftCar), "scene-car");
  EXPECT_EQ(w.SpriteOf(w.g->rightCar), "scene-car");
}

TEST(OwnedMarks, StartUpShowsTheMarksOfOwnedPacksAndTracksOnly) {
  GarageWorld w;
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("BUY1", 1);
  w.store.SetInt("BUY5", 1);
  w.store.SetInt("BUY6", 3);  // only 1 means owned
  w.store.SetInt("Track1", 1);
  w.store.SetInt("Track3", 1);
  w.Frames();
  // The marks begin at number 2, so pack n sits at index n - 2: pack 5 is index 3, and track 3 is
  // index 1 of its list. Pack 1 and track 1 are owned here too but have no mark.
  std::vector<bool> packs(16, false);
  packs[3] = true;
  EXPECT_EQ(w.Shown(w.g->ownedPackMarks), packs);
  EXPECT_EQ(w.Shown(w.g->ownedTrackMarks), (std::vector<bool>{false, true, false}));
}

TEST(OwnedMarks, ShortOrMissingMarksAreSkipped) {
  GarageWorld w([](GarageWorld& world) {
    world.g->ownedPackMarks.resize(3);
    world.g->ownedPackMarks[1] = nullptr;
    world.g->ownedTrackMarks.resize(1);
  });
  w.store.SetInt("FirstOpen", 1);
  // Every pack and track that could have a mark is owned, so start-up has more marks to show than
  // the lists hold. The null at index 1 must not keep index 2 from being shown.
  for (int pack = 2; pack <= 17; ++pack) w.store.SetInt("BUY" + std::to_string(pack), 1);
  for (int track = 2; track <= 4; ++track) w.store.SetInt("Track" + std::to_string(track), 1);
  w.Frames();
  EXPECT_TRUE(w.g->ownedPackMarks[0]->gameObject().activeSelf());
  EXPECT_TRUE(w.g->ownedPackMarks[2]->gameObject().activeSelf());
  EXPECT_TRUE(w.g->ownedTrackMarks[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace lw::testing
