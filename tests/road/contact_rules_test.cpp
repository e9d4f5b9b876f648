// The contact rule table of the road objects: every kind of object against every tag, with what
// each contact does to the score, the coins, the saved counters, the sound, the state, the
// garage's effects and the object itself. Pairs the table does not list must do nothing.
#include <gtest/gtest.h>

#include "road/road_world.h"

namespace lw::testing {
namespace {

enum class Effect { None, Blast, BlastB, Missed, MissedF };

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
  {T::LET_GO,  "CAR",        1,    0,    0,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::LET_GO,  "CAR2",       1,    0,    0,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::LET_GO,  "END",        0,    0,    0,    1,  0,  0,     false, false, true,  true,  Effect::MissedF},
  {T::LET_GO,  "END2",       0,    0,    0,    0,  1,  0,     false, false, true,  true,  Effect::MissedF},
  {T::LET_GO,  "Destroyer"},
  {T::LET_GO,  ""},
  {T::COINS,   "CAR",        1,    1,    1,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::COINS,   "CAR2",       1,    1,    1,    0,  0,  0,     true,  true,  false, true,  Effect::None},
  {T::COINS,   "END",        0,    0,    0,    1,  0,  0,     false, false, true,  true,  Effect::Missed},
  {T::COINS,   "END2",       0,    0,    0,    0,  1,  0,     false, false, true,  true,  Effect::Missed},
  {T::COINS,   "Destroyer"},
  {T::COINS,   "car"},
  {T::HOLDER,  "CAR",        0,    0,    0,    1,  0,  0,     false, false, true,  false, Effect::Blast},
  {T::HOLDER,  "CAR2",       0,    0,    0,    0,  1,  0,     false, false, true,  false, Effect::BlastB},
  {T::HOLDER,  "END",        0,    0,    0,    0,  0,  1,     false, false, false, false, Effect::None},
  {T::HOLDER,  "END2",       0,    0,    0,    0,  0,  1,     false, false, false, false, Effect::None},
  {T::HOLDER,  "Destroyer",  0,    0,    0,    0,  0,  0,     false, false, false, true,  Effect::None},
  {T::HOLDER,  ""},
  {T::DIVIDER, "CAR"},
  {T::DIVIDER, "CAR2"},
  {T::DIVIDER, "END"},
  {T::DIVIDER, "END2"},
  {T::DIVIDER, "Destroyer",  0,    0,    0,    0,  0,  0,     false, false, false, true,  Effect::None},
  {T::DIVIDER, ""},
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
  EXPECT_EQ(w.score->CoinIG, row.coins);
  EXPECT_EQ(w.Pref(keys::Collected), row.collected);
  EXPECT_EQ(w.Pref(keys::LeftBrain), row.leftBrain);
  EXPECT_EQ(w.Pref(keys::RightBrain), row.rightBrain);
  EXPECT_EQ(w.Pref(keys::Dodged), row.dodged);
  EXPECT_EQ(w.Played("collect"), row.collectSound);
  EXPECT_EQ(w.difficulty->spawnInterval < 1.f, row.difficultyStep);
  EXPECT_EQ(w.StateName(), row.gameOver ? "GameOverState" : "GamePlayState");
  EXPECT_EQ(w.OnRoad(), row.destroyed ? 0 : 1);

  EXPECT_EQ(!w.garage->CAR1->GetComponent<SpriteRenderer>()->enabled, row.effect == Effect::Blast);
  EXPECT_EQ(!w.garage->CAR2->GetComponent<SpriteRenderer>()->enabled, row.effect == Effect::BlastB);
  EXPECT_EQ(w.garage->CoinBlast->isPlaying(), row.effect == Effect::Missed);
  EXPECT_EQ(w.garage->FuelBlast->isPlaying(), row.effect == Effect::MissedF);
  const ParticleSystem* miss = row.effect == Effect::Missed ? w.garage->CoinBlast : w.garage->FuelBlast;
  if (row.effect == Effect::Missed || row.effect == Effect::MissedF) {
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
  w.Place(ObstacleType::COINS, 2.f, 0.f);
  w.Tagged(tags::RightEnd, 2.f, 0.f);
  w.Frames(1);
  EXPECT_EQ(w.StateName(), "GameOverState");
  EXPECT_EQ(w.Pref(keys::RightBrain), 1);
  EXPECT_EQ(w.OnRoad(), 0);
}

}  // namespace
}  // namespace lw::testing
