// The contact rule table of the road objects: every kind of object against every tag, with what
// each contact does to the score, the coins, the saved counters, the sound, the state, the
// garage's effects and the object itself. Pairs the table does not list must do nothing.
#include <gtest/gtest.h>

#include "road/road_world.h"

namespace lw::testing {
namespace {

enum class Effect { None, Blast, CrashRightCar, Missed, BurstPickUp };

struct Row {
  ObstacleType type;
  const char* tag;
  int score = 0;
  int coins = 0;
  int collected = 0;
  int leftBrain = 0;
  int rightBrain = 0;
  int dodged = 0;
  bool collectSound = false;
  bool difficultyStep = false;
  bool gameOver = false;
  bool destroyed = false;
  Effect effect = Effect::None;
};

std::string Describe(const Row& r) {
  static const char* kTypes[] = {"LET_GO", "COINS", "HOLDER", "DIVIDER"};
  return std::string(kTypes[static_cast<int>(r.type)]) + " touching '" + r.tag + "'";
}

void PrintTo(const Row& r, std::ostream* out) { *out << Describe(r); }

using T = ObstacleType;
// clang-format off
const Row kRows[] = {
  //  type       tag          score coins coll  LB  RB  dodged sound  step   over   gone   effect
  {T::PickUp,  "CAR",        1,    0,    0,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::PickUp,  "CAR2",       1,    0,    0,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::PickUp,  "END",        0,    0,    0,    1,  0,  0,     false, false, true,  true,  Effect::BurstPickUp},
  {T::PickUp,  "END2",       0,    0,    0,    0,  1,  0,     false, false, true,  true,  Effect::BurstPickUp},
  {T::PickUp,  "Destroyer"},
  {T::PickUp,  ""},
  {T::Coin,   "CAR",        1,    1,    1,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::Coin,   "CAR2",       1,    1,    1,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::Coin,   "END",        0,    0,    0,    1,  0,  0,     false, false, true,  true,  Effect::Missed},
  {T::Coin,   "END2",       0,    0,    0,    0,  1,  0,     false, false, true,  true,  Effect::Missed},
  {T::Coin,   "Destroyer"},
  {T::Coin,   "car"},
  {T::Block,  "CAR",        0,    0,    0,    1,  0,  0,     false, false, true,  false, Effect::Blast},
  {T::Block,  "CAR2",       0,    0,    0,    0,  1,  0,     false, false, true,  false, Effect::CrashRightCar},
  {T::Block,  "END",        0,    0,    0,    0,  0,  1,     false, false, false, false, Effect::None},
  {T::Block,  "END2",       0,    0,    0,    0,  0,  1,     false, false, false, false, Effect::None},
  {T::Block,  "Destroyer",  0,    0,    0,    0,  0,  0,     false, false, false, true,  Effect::None},
  {T::Block,  ""},
  {T::Divider, "CAR"},
  {T::Divider, "CAR2"},
  {T::Divider, "END"},
  {T::Divider, "END2"},
  {T::Divider, "Destroyer",  0,    0,    0,    0,  0,  0,     false, false, false, true,  Effect::None},
  {T::Divider, ""},
};
// clang-format on

class ContactRule : public ::testing::TestWithParam<Row> {};

TEST_P(ContactRule, DoesWhatTheTableSays) {
  const Row& row = GetParam();
  SCOPED_TRACE(Describe(row));
  RoadWorld w({.garage = true});
  w.Wake();
  w.Frames(1);
  w.game->SetState<GamePlayState>();  // "Road" is not set, so the spawner lays nothing
  w.scene.audio().TakePlayed();

  // Frozen, as after a game over: it must still judge what touches it, and it stays put, so the
  // effect's position can be compared with its own.
  GameObject& object = w.Place(row.type, 1.5f, 4.f);
  object.GetComponent<Obstacle>()->enabled = false;
  w.Tagged(row.tag, 1.5f, 4.f);
  w.Frames(1);

  EXPECT_EQ(w.score->currentScore, row.score);
  EXPECT_EQ(w.score->runCoins, row.coins);
  EXPECT_EQ(w.Pref(keys::kCollected), row.collected);
  EXPECT_EQ(w.Pref(keys::kLeftBrain), row.leftBrain);
  EXPECT_EQ(w.Pref(keys::kRightBrain), row.rightBrain);
  EXPECT_EQ(w.Pref(keys::kDodged), row.dodged);
  EXPECT_EQ(w.Played("collect"), row.collectSound);
  EXPECT_EQ(w.difficulty->spawnInterval < 1.f, row.difficultyStep);
  EXPECT_EQ(w.StateName(), row.gameOver ? "GameOverState" : "GamePlayState");
  EXPECT_EQ(w.OnRoad(), row.destroyed ? 0 : 1);

  EXPECT_EQ(!w.garage->leftCar->GetComponent<SpriteRenderer>()->enabled, row.effect == Effect::Blast);
  EXPECT_EQ(!w.garage->rightCar->GetComponent<SpriteRenderer>()->enabled, row.effect == Effect::CrashRightCar);
  EXPECT_EQ(w.garage->coinBurst->isPlaying(), row.effect == Effect::Missed);
  EXPECT_EQ(w.garage->pickUpBurst->isPlaying(), row.effect == Effect::BurstPickUp);
  const ParticleSystem* miss = row.effect == Effect::Missed ? w.garage->coinBurst : w.garage->pickUpBurst;
  if (row.effect == Effect::Missed || row.effect == Effect::BurstPickUp) {
    EXPECT_FLOAT_EQ(miss->gameObject().position().x, 1.5f);
    EXPECT_FLOAT_EQ(miss->gameObject().position().y, 4.f);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKindAgainstEveryTag, ContactRule, ::testing::ValuesIn(kRows));

TEST(ContactRules, WithoutAGarageAMissStillEndsTheRun) {
  RoadWorld w;
  w.Wake();
  w.Frames(1);
  w.game->SetState<GamePlayState>();
  w.Place(ObstacleType::Coin, 2.f, 0.f);
  w.Tagged(tags::kRightEnd, 2.f, 0.f);
  w.Frames(1);
  EXPECT_EQ(w.StateName(), "GameOverState");
  EXPECT_EQ(w.Pref(keys::kRightBrain), 1);
  EXPECT_EQ(w.OnRoad(), 0);
}

}  // namespace
}  // namespace lw::testing
