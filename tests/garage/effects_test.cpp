// Crash and miss effects, the per-run reset and the triple-coin offer.
#include <gtest/gtest.h>

#include "garage/garage_world.h"

namespace lw::testing {
namespace {

class Effects : public ::testing::Test {
 protected:
  // The exhausts must be running before each test, or the checks that a crash stops them would
  // pass without proving anything.
  void SetUp() override {
    w.Frames();
    w.g->ResetShit();  // a run is on: the exhausts run
  }
  static Vec3 At(const ParticleSystem* fx) { return fx->gameObject().position(); }
  GarageWorld w;
};

TEST_F(Effects, ABlockOnTheLeftCarBlowsItUp) {
  // Moved out of its starting lane at x -4, so the burst has to follow the car's present position.
  // Only x and y are taken over: the effect sits at z -3, the car at -2.
  w.g->CAR1->SetPosition({-1.31f, -7.f, -2.f});
  w.g->Blast();
  EXPECT_EQ(At(w.g->blast1), (Vec3{-1.31f, -7.f, -3.f}));
  EXPECT_TRUE(w.g->blast1->isPlaying());
  EXPECT_FALSE(w.g->blast2->isPlaying());
  EXPECT_FALSE(w.Drawn(w.g->CAR1));
  EXPECT_TRUE(w.g->CAR1->activeSelf());  // hidden from view, not from the game
  EXPECT_TRUE(w.Drawn(w.g->CAR2));
  // Both exhausts stop although one car was hit, since a crash ends the run for the pair.
  EXPECT_FALSE(w.g->Exhaust1->isPlaying());
  EXPECT_FALSE(w.g->Exhaust2->isPlaying());
}

TEST_F(Effects, ABlockOnTheRightCarBlowsItUp) {
  w.g->BlastB();
  // This car was not moved, so the burst is expected where GarageWorld placed it.
  EXPECT_EQ(At(w.g->blast2), (Vec3{4.f, -7.f, -3.f}));
  EXPECT_TRUE(w.g->blast2->isPlaying());
  EXPECT_FALSE(w.g->blast1->isPlaying());
  EXPECT_FALSE(w.Drawn(w.g->CAR2));
  EXPECT_TRUE(w.Drawn(w.g->CAR1));
  EXPECT_FALSE(w.g->Exhaust1->isPlaying());
  EXPECT_FALSE(w.g->Exhaust2->isPlaying());
}

TEST_F(Effects, AMissBurstsWhereTheObjectGotPastAndKeepsTheCars) {
  // Plain functions, not pointers to members: GCC 12's sanitizers misread those in a case table.
  struct Case {
    // Each case names the call, the effect it must play and the one that must stay still. The
    // effects are fetched through functions because the garage exists only once the test runs.
    void (*miss)(MyScript&, float, float);
    ParticleSystem* (*shown)(MyScript&);
    ParticleSystem* (*quiet)(MyScript&);
  };
  const Case cases[] = {{[](MyScript& g, float a, float b) { g.Missed(a, b); }, [](MyScript& g) { return g.CoinBlast; },
                         [](MyScript& g) { return g.FuelBlast; }},
                        {[](MyScript& g, float a, float b) { g.MissedF(a, b); },
                         [](MyScript& g) { return g.FuelBlast; }, [](MyScript& g) { return g.CoinBlast; }}};
  for (const Case& c : cases) {
    // The previous case stopped the exhausts, so they are started again before this one checks
    // that they stop.
    w.g->ResetShit();
    c.miss(*w.g, 1.31f, -5.2f);
    EXPECT_EQ(At(c.shown(*w.g)), (Vec3{1.31f, -5.2f, -3.f}));
    EXPECT_TRUE(c.shown(*w.g)->isPlaying());
    EXPECT_FALSE(c.quiet(*w.g)->isPlaying());
    EXPECT_TRUE(w.Drawn(w.g->CAR1));
    EXPECT_TRUE(w.Drawn(w.g->CAR2));
    EXPECT_FALSE(w.g->Exhaust1->isPlaying());
    EXPECT_FALSE(w.g->Exhaust2->isPlaying());
    // The first case's effect is the one the second expects to be quiet, so it must not be left
    // playing.
    c.shown(*w.g)->Stop();
  }
}

TEST_F(Effects, TheNextRunBringsBackTheCarsTheExhaustAndTheOffer) {
  w.g->Blast();
  w.g->BlastB();
  w.g->ChupHojaTripleH();
  // Any text other than "0" would do; it shows that the reset writes the label.
  w.g->ResetCoin->text = "7";
  w.g->ResetShit();
  EXPECT_TRUE(w.Drawn(w.g->CAR1));
  EXPECT_TRUE(w.Drawn(w.g->CAR2));
  EXPECT_TRUE(w.g->Exhaust1->isPlaying());
  EXPECT_TRUE(w.g->Exhaust2->isPlaying());
  EXPECT_EQ(w.g->ResetCoin->text, "0");
  EXPECT_TRUE(w.g->TripleH->interactable);
}

TEST_F(Effects, TheOfferCanBeTakenOncePerRun) {
  EXPECT_TRUE(w.g->TripleH->interactable);
  w.g->ChupHojaTripleH();
  EXPECT_FALSE(w.g->TripleH->interactable);
  // Taking the offer again must leave the button off, not toggle it back on.
  w.g->ChupHojaTripleH();
  EXPECT_FALSE(w.g->TripleH->interactable);
}

// One row of the table: the coins of a run and the exact texts expected on the two labels.
struct Offer {
  std::int32_t coins;
  std::string first, second;
};

class TripleOffer : public ::testing::TestWithParam<Offer> {};

TEST_P(TripleOffer, StatesTheRunsCoinsAndWhatTheRewardBrings) {
  const Offer& p = GetParam();
  GarageWorld w;
  w.Frames();
  // The texts are made when the popup opens, so the count has to be set first.
  w.score->CoinIG = p.coins;
  w.g->OpenTriple();
  EXPECT_EQ(w.g->triplecoins->text, p.first);
  EXPECT_EQ(w.g->tripleamount->text, p.second);
  EXPECT_TRUE(w.g->TriplePopUp->activeSelf());
}

// The first label says COIN for 0 and 1 and COINS from 2 on, while the second says COINS for each
// count shown. In the last row 3 * 1000000000 is above the 32-bit limit of 2147483647, so the
// product needs a wider type than the count.
INSTANTIATE_TEST_SUITE_P(
    Counts, TripleOffer,
    ::testing::Values(Offer{0, "YOU COLLECTED 0 COIN", "YOU WILL GET 0 COINS"},
                      Offer{1, "YOU COLLECTED 1 COIN", "YOU WILL GET 3 COINS"},
                      Offer{2, "YOU COLLECTED 2 COINS", "YOU WILL GET 6 COINS"},
                      Offer{12, "YOU COLLECTED 12 COINS", "YOU WILL GET 36 COINS"},
                      Offer{-4, "scene text", "scene text"},  // never produced; the labels keep their texts
                      Offer{1000000000, "YOU COLLECTED 1000000000 COINS", "YOU WILL GET 3000000000 COINS"}));

// The popup starts hidden: the first call shows it, the second hides it again but still rewrites
// both labels, with 3 * 6 = 18.
TEST(TripleOfferToggle, TwiceInARowLeavesThePopupAsItWasWithTheLabelsRewritten) {
  GarageWorld w;
  w.Frames();
  w.score->CoinIG = 5;
  w.g->OpenTriple();
  w.score->CoinIG = 6;
  w.g->OpenTriple();
  EXPECT_FALSE(w.g->TriplePopUp->activeSelf());
  EXPECT_EQ(w.g->triplecoins->text, "YOU COLLECTED 6 COINS");
  EXPECT_EQ(w.g->tripleamount->text, "YOU WILL GET 18 COINS");
}

// The references are dropped before the scene wakes, so the start-up frame has to cope with the
// gaps as well as the calls below.
TEST(EffectsGuard, MissingEffectsAndCarsAreSkipped) {
  GarageWorld w([](GarageWorld& world) {
    world.g->CAR1 = nullptr;
    world.g->blast2 = nullptr;
    world.g->Exhaust1 = nullptr;
    world.g->CoinBlast = nullptr;
    world.g->TripleH = nullptr;
    world.g->ResetCoin = nullptr;
  });
  w.Frames();
  w.g->Blast();
  w.g->BlastB();
  w.g->Missed(0.f, 0.f);
  w.g->ResetShit();
  w.g->ChupHojaTripleH();
  // The left blast plays even without its car, and the reset does not stop it.
  EXPECT_TRUE(w.g->blast1->isPlaying());
  EXPECT_TRUE(w.Drawn(w.g->CAR2));
  // One missing exhaust must not keep the reset from starting the other.
  EXPECT_TRUE(w.g->Exhaust2->isPlaying());
}

}  // namespace
}  // namespace lw::testing
