// Crash and miss effects, the per-run reset and the triple-coin offer.
#include <gtest/gtest.h>

#include "garage/garage_world.h"

namespace lw::testing {
namespace {

// Each test starts with the garage's start-up frame done and a run begun, so a stopped exhaust or
// a hidden car is the work of the call under test.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.Frames();
    w_.g->ResetForRun();  // a run is on: the exhausts run
  }
  static Vec3 At(const ParticleSystem* fx) { return fx->gameObject().position(); }
  GarageWorld w_;
};

TEST_F(Effects, ABlockOnTheLeftCarBlowsItUp) {
  // Moved off the place it was built at (x = -4), so the blast has to read the car's position at
  // the crash and can't use a fixed one.
  w_.g->leftCar->SetPosition({-1.31f, -7.f, -2.f});
  w_.g->CrashLeftCar();
  EXPECT_EQ(At(w_.g->leftCarBlast), (Vec3{-1.31f, -7.f, -3.f}));
  EXPECT_TRUE(w_.g->leftCarBlast->isPlaying());
  EXPECT_FALSE(w_.g->rightCarBlast->isPlaying());
  EXPECT_FALSE(w_.Drawn(w_.g->leftCar));
  EXPECT_TRUE(w_.g->leftCar->activeSelf());  // hidden from view, not from the game
  EXPECT_TRUE(w_.Drawn(w_.g->rightCar));
  // One crash stops both exhausts, though the other car stays in view.
  EXPECT_FALSE(w_.g->leftExhaust->isPlaying());
  EXPECT_FALSE(w_.g->rightExhaust->isPlaying());
}

TEST_F(Effects, ABlockOnTheRightCarBlowsItUp) {
  w_.g->CrashRightCar();
  // The right car was not moved, so this is where the fixture put it, but with z at -3 where the
  // car has -2.
  EXPECT_EQ(At(w_.g->rightCarBlast), (Vec3{4.f, -7.f, -3.f}));
  EXPECT_TRUE(w_.g->rightCarBlast->isPlaying());
  EXPECT_FALSE(w_.g->leftCarBlast->isPlaying());
  EXPECT_FALSE(w_.Drawn(w_.g->rightCar));
  EXPECT_TRUE(w_.Drawn(w_.g->leftCar));
  EXPECT_FALSE(w_.g->leftExhaust->isPlaying());
  EXPECT_FALSE(w_.g->rightExhaust->isPlaying());
}

TEST_F(Effects, AMissBurstsWhereTheObjectGotPastAndKeepsTheCars) {
  // Plain functions, not pointers to members: GCC 12's sanitizers misread those in a case table.
  struct Case {
    // The lambdas capture nothing, so they convert to these plain pointers.
    void (*miss)(Garage&, float, float);
    ParticleSystem* (*shown)(Garage&);
    ParticleSystem* (*quiet)(Garage&);
  };
  const Case cases[] = {{[](Garage& g, float a, float b) { g.BurstCoin(a, b); }, [](Garage& g) { return g.coinBurst; },
                         [](Garage& g) { return g.pickUpBurst; }},
                        {[](Garage& g, float a, float b) { g.BurstPickUp(a, b); },
                         [](Garage& g) { return g.pickUpBurst; }, [](Garage& g) { return g.coinBurst; }}};
  for (const Case& c : cases) {
    // Starts the exhausts again; otherwise the second round would find them already stopped by the
    // first and prove nothing.
    w_.g->ResetForRun();
    c.miss(*w_.g, 1.31f, -5.2f);
    EXPECT_EQ(At(c.shown(*w_.g)), (Vec3{1.31f, -5.2f, -3.f}));
    EXPECT_TRUE(c.shown(*w_.g)->isPlaying());
    EXPECT_FALSE(c.quiet(*w_.g)->isPlaying());
    EXPECT_TRUE(w_.Drawn(w_.g->leftCar));
    EXPECT_TRUE(w_.Drawn(w_.g->rightCar));
    EXPECT_FALSE(w_.g->leftExhaust->isPlaying());
    EXPECT_FALSE(w_.g->rightExhaust->isPlaying());
    // Ends this round's burst, since the effect shown in the first round is the one that must be
    // quiet in the second.
    c.shown(*w_.g)->Stop();
  }
}

TEST_F(Effects, TheNextRunBringsBackTheCarsTheExhaustAndTheOffer) {
  w_.g->CrashLeftCar();
  w_.g->CrashRightCar();
  w_.g->DisableTripleButton();
  // Any text but "0" will do, so that the reset has something to change.
  w_.g->runCoinsLabel->text = "7";
  w_.g->ResetForRun();
  EXPECT_TRUE(w_.Drawn(w_.g->leftCar));
  EXPECT_TRUE(w_.Drawn(w_.g->rightCar));
  EXPECT_TRUE(w_.g->leftExhaust->isPlaying());
  EXPECT_TRUE(w_.g->rightExhaust->isPlaying());
  EXPECT_EQ(w_.g->runCoinsLabel->text, "0");
  EXPECT_TRUE(w_.g->tripleButton->interactable);
}

TEST_F(Effects, TheOfferCanBeTakenOncePerRun) {
  EXPECT_TRUE(w_.g->tripleButton->interactable);
  w_.g->DisableTripleButton();
  EXPECT_FALSE(w_.g->tripleButton->interactable);
  // A second call must leave the button disabled: this is no toggle, unlike the calls that open
  // the popups.
  w_.g->DisableTripleButton();
  EXPECT_FALSE(w_.g->tripleButton->interactable);
}

// The coins of a run and the two texts expected for them: what was collected, then what the reward
// brings.
struct Offer {
  std::int32_t coins;
  std::string first, second;
};

class TripleOffer : public ::testing::TestWithParam<Offer> {};

TEST_P(TripleOffer, StatesTheRunsCoinsAndWhatTheRewardBrings) {
  const Offer& p = GetParam();
  GarageWorld w;
  w.Frames();
  // Written straight into the score manager, so no run has to be played to get the count.
  w.score->runCoins = p.coins;
  w.g->ToggleTripleOffer();
  EXPECT_EQ(w.g->tripleOfferCoins->text, p.first);
  EXPECT_EQ(w.g->tripleOfferAmount->text, p.second);
  EXPECT_TRUE(w.g->tripleOffer->activeSelf());
}

// The first label says COIN for 0 and 1 and COINS from 2 on, while the second says COINS for every
// count here. Three times 1000000000 is more than a signed 32-bit integer holds (2147483647), so
// the product must be made in a wider type. "scene text" is what the fixture puts into each label,
// so finding it means that nothing was written.
INSTANTIATE_TEST_SUITE_P(
    Counts, TripleOffer,
    ::testing::Values(Offer{0, "YOU COLLECTED 0 COIN", "YOU WILL GET 0 COINS"},
                      Offer{1, "YOU COLLECTED 1 COIN", "YOU WILL GET 3 COINS"},
                      Offer{2, "YOU COLLECTED 2 COINS", "YOU WILL GET 6 COINS"},
                      Offer{12, "YOU COLLECTED 12 COINS", "YOU WILL GET 36 COINS"},
                      Offer{-4, "scene text", "scene text"},  // never produced; the labels keep their texts
                      Offer{1000000000, "YOU COLLECTED 1000000000 COINS", "YOU WILL GET 3000000000 COINS"}));

TEST(TripleOfferToggle, TwiceInARowLeavesThePopupAsItWasWithTheLabelsRewritten) {
  GarageWorld w;
  w.Frames();
  w.score->runCoins = 5;
  w.g->ToggleTripleOffer();
  // A different count before the second toggle shows that closing the popup rewrites the labels
  // too: 6 gives 18, where 5 would have left 15.
  w.score->runCoins = 6;
  w.g->ToggleTripleOffer();
  EXPECT_FALSE(w.g->tripleOffer->activeSelf());
  EXPECT_EQ(w.g->tripleOfferCoins->text, "YOU COLLECTED 6 COINS");
  EXPECT_EQ(w.g->tripleOfferAmount->text, "YOU WILL GET 18 COINS");
}

TEST(EffectsGuard, MissingEffectsAndCarsAreSkipped) {
  // Each call below meets at least one null reference. The fields are cleared before the scene
  // wakes, so start-up has to cope with them as well.
  GarageWorld w([](GarageWorld& world) {
    world.g->leftCar = nullptr;
    world.g->rightCarBlast = nullptr;
    world.g->leftExhaust = nullptr;
    world.g->coinBurst = nullptr;
    world.g->tripleButton = nullptr;
    world.g->runCoinsLabel = nullptr;
  });
  w.Frames();
  w.g->CrashLeftCar();
  w.g->CrashRightCar();
  w.g->BurstCoin(0.f, 0.f);
  w.g->ResetForRun();
  w.g->DisableTripleButton();
  // The left blast plays without a left car. On the other side, the right car has no blast and is
  // drawn again after the reset.
  EXPECT_TRUE(w.g->leftCarBlast->isPlaying());
  EXPECT_TRUE(w.Drawn(w.g->rightCar));
  EXPECT_TRUE(w.g->rightExhaust->isPlaying());
}

}  // namespace
}  // namespace lw::testing
