// The pace of a run: the curve of the spawn interval over the catches of a run, in normal and
// fast mode, the obstacle-speed modifier, and the fast-mode switch with its saved choice.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "road/road_world.h"

namespace lw::testing {
namespace {

struct CurvePoint {
  int catches;
  float interval;    // seconds, as the game's own table gives it
  double pace;       // world units per second
  double tolerance;  // of the interval: the table's own rounding
};

// The published curve of a normal run with the default tweaker (0.01) and no speed modifier.
const CurvePoint kNormalCurve[] = {
    {0, 1.0f, 9.0, 1e-6},          {10, 0.90f, 10.0, 2e-6},       {20, 0.80f, 11.25, 2e-6},
    {30, 0.70f, 12.857, 3e-6},     {40, 0.60f, 15.0, 3e-6},       {50, 0.50f, 18.0, 3e-6},
    {58, 0.4200006f, 21.43, 1e-7}, {59, 0.4100006f, 21.95, 1e-7}, {200, 0.4100006f, 21.95, 1e-7},
};

void PrintTo(const CurvePoint& p, std::ostream* out) { *out << p.catches << " catches"; }

class DifficultyCurve : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(DifficultyCurve, NormalRunAfterCatches) {
  const CurvePoint& p = GetParam();
  RoadWorld w;
  w.Wake();
  w.difficulty->ResetDifficulty();
  for (int i = 0; i < p.catches; ++i) w.difficulty->IncreaseDifficulty();
  EXPECT_NEAR(w.difficulty->spawnInterval, p.interval, p.tolerance);
  EXPECT_EQ(w.difficulty->obstacleSpeed, 9.f);
  EXPECT_NEAR(w.difficulty->obstacleSpeed / w.difficulty->spawnInterval, p.pace, 0.01);
}

INSTANTIATE_TEST_SUITE_P(PublishedTable, DifficultyCurve, ::testing::ValuesIn(kNormalCurve));

TEST(Difficulty, TheFloorIsReachedOnTheFiftyNinthCatchAndHeld) {
  RoadWorld w;
  w.Wake();
  w.difficulty->ResetDifficulty();
  for (int i = 0; i < 58; ++i) w.difficulty->IncreaseDifficulty();
  // Still at or above the threshold, so one more step is taken...
  EXPECT_GE(w.difficulty->spawnInterval, 0.42f);
  w.difficulty->IncreaseDifficulty();
  const float floor = w.difficulty->spawnInterval;
  // ...and then none.
  EXPECT_LT(floor, 0.42f);
  w.difficulty->IncreaseDifficulty();
  EXPECT_EQ(w.difficulty->spawnInterval, floor);
}

TEST(Difficulty, FastModeStartsAtTheThresholdAndStepsOnce) {
  RoadWorld w;
  w.store.SetInt(keys::kProMode, 1);
  w.Wake();
  w.difficulty->ResetDifficulty();
  EXPECT_EQ(w.difficulty->spawnInterval, 0.42f);
  EXPECT_EQ(w.difficulty->obstacleSpeed, 9.f);
  EXPECT_NEAR(w.difficulty->obstacleSpeed / w.difficulty->spawnInterval, 21.43, 0.01);
  w.difficulty->IncreaseDifficulty();
  const float afterFirst = w.difficulty->spawnInterval;
  EXPECT_EQ(afterFirst, 0.42f - 0.01f);
  for (int i = 0; i < 30; ++i) w.difficulty->IncreaseDifficulty();
  EXPECT_EQ(w.difficulty->spawnInterval, afterFirst);
}

TEST(Difficulty, ResetPutsBothNumbersBack) {
  RoadWorld w;
  w.Wake();
  w.difficulty->difficultyModifier = 0.5f;
  w.difficulty->ResetDifficulty();
  for (int i = 0; i < 12; ++i) w.difficulty->IncreaseDifficulty();
  w.difficulty->ResetDifficulty();
  EXPECT_EQ(w.difficulty->spawnInterval, 1.f);
  EXPECT_EQ(w.difficulty->obstacleSpeed, 9.f);
}

struct ModifierCase {
  float modifier;
  int catches;
  float speed;
};

class SpeedModifier : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(SpeedModifier, AppliesWhileTheSpeedIsAtLeastNine) {
  const ModifierCase& c = GetParam();
  RoadWorld w;
  w.Wake();
  w.difficulty->difficultyModifier = c.modifier;
  w.difficulty->ResetDifficulty();
  for (int i = 0; i < c.catches; ++i) w.difficulty->IncreaseDifficulty();
  EXPECT_FLOAT_EQ(w.difficulty->obstacleSpeed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(PositiveNegativeNone, SpeedModifier,
                         ::testing::Values(ModifierCase{0.5f, 1, 8.5f}, ModifierCase{0.5f, 5, 8.5f},
                                           ModifierCase{-0.5f, 4, 11.f}, ModifierCase{0.f, 7, 9.f}));

// The settings popup's switch and its label, wired as the scene wires them.
struct SwitchWorld {
  explicit SwitchWorld(int savedProMode = -1) {
    if (savedProMode >= 0) w.store.SetInt(keys::kProMode, savedProMode);
    toggle = &w.scene.CreateObject("DifficultyManager.fastModeToggle").AddComponent<Toggle>();
    label = &w.scene.CreateObject("DifficultyManager.fastModeLabel").AddComponent<Label>();
    DifficultyManager* d = w.difficulty;
    toggle->AddListener([d](bool isOn) { d->SetFastMode(isOn); });
    d->fastModeToggle = toggle;
    d->fastModeLabel = label;
    w.Wake();
  }
  RoadWorld w;
  Toggle* toggle = nullptr;
  Label* label = nullptr;
};

TEST(FastModeSwitch, FreshInstallShowsOffAndSavesIt) {
  SwitchWorld s;
  EXPECT_FALSE(s.toggle->isOn());
  EXPECT_EQ(s.label->text, "FAST MODE DISABLED");
  EXPECT_TRUE(s.w.store.HasKey(keys::kProMode));
  EXPECT_EQ(s.w.Pref(keys::kProMode), 0);
}

TEST(FastModeSwitch, SavedChoiceIsShownOnCreation) {
  SwitchWorld s(1);
  EXPECT_TRUE(s.toggle->isOn());
  EXPECT_EQ(s.label->text, "FAST MODE ENABLED");
  EXPECT_EQ(s.w.Pref(keys::kProMode), 1);
}

TEST(FastModeSwitch, SwitchingSavesAtOnceAndTheRunKeepsItsPace) {
  SwitchWorld s;
  s.w.Frames(1);
  s.w.game->SetState<GamePlayState>();
  ASSERT_EQ(s.w.difficulty->spawnInterval, 1.f);
  s.toggle->Click();
  EXPECT_EQ(s.w.Pref(keys::kProMode), 1);
  EXPECT_EQ(s.label->text, "FAST MODE ENABLED");
  EXPECT_EQ(s.w.difficulty->spawnInterval, 1.f);
  // The next run starts fast; switching off again is saved as 0.
  s.w.game->SetState<GamePlayState>();
  EXPECT_EQ(s.w.difficulty->spawnInterval, 0.42f);
  s.toggle->Click();
  EXPECT_EQ(s.w.Pref(keys::kProMode), 0);
  EXPECT_EQ(s.label->text, "FAST MODE DISABLED");
}

}  // namespace
}  // namespace lw::testing
