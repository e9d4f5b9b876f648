// The quiet cue of a faster road: "FASTER" each ten catches, the exhaust's speed with the pace.
#include "screens/pace_cue.h"

#include <gtest/gtest.h>

#include "platform/ui.h"
#include "road/road_world.h"

namespace lw::testing {
namespace {

// A road world with a label, a cue and one exhaust built by hand and wired together before Wake,
// then put into a run, since the cue stays silent outside one.
struct CueWorld {
  RoadWorld world;
  PaceCue* cue = nullptr;
  Label* faster = nullptr;
  ParticleSystem* exhaust = nullptr;

  CueWorld() {
    Scene& scene = world.scene;
    GameObject& label = scene.CreateObject("faster");
    // The label's resting height: the tests measure the rise from 560 and expect it back there
    // afterwards.
    label.AddComponent<RectTransform>().anchoredPosition = {0.f, 560.f};
    faster = &label.AddComponent<Label>();
    cue = &scene.CreateObject("PaceCue").AddComponent<PaceCue>();
    cue->faster = faster;
    exhaust = &scene.CreateObject("exhaust").AddComponent<ParticleSystem>();
    cue->exhausts[0] = exhaust;
    world.Wake();
    world.Frames(1);
    world.game->SetState<GamePlayState>();
    world.Frames(1);
  }
  // Raises score and difficulty together, then runs one frame, so the cue sees the score at every
  // single value and no tenth catch is skipped over.
  void Catch() {
    world.score->OnScore(1);
    world.difficulty->IncreaseDifficulty();
    world.Frames(1);
  }
};

// Twenty-five catches give two cues, at 10 and at 20, and none in between or after.
TEST(PaceCue, FasterShowsOnEachTenthCatchOnlyAndFades) {
  CueWorld w;
  auto y = [&] { return w.faster->gameObject().GetComponent<RectTransform>()->anchoredPosition.y; };
  EXPECT_FALSE(w.faster->gameObject().activeSelf()) << "hidden until the first ten";
  for (int catches = 1; catches <= 25; ++catches) {
    w.Catch();
    const bool tenth = catches % PaceCue::kCatchesPerCue == 0;
    if (tenth) {
      EXPECT_TRUE(w.cue->cueShown()) << catches;
      EXPECT_TRUE(w.faster->gameObject().activeSelf()) << catches;
      // Half the cue's time shows it on its way; the second half ends it, so the next catch starts
      // with the label hidden.
      w.world.Seconds(PaceCue::kCueSeconds / 2);
      EXPECT_GT(y(), 560.f) << "it rises";
      EXPECT_LT(w.faster->color.a, 1.f) << "and fades";
      w.world.Seconds(PaceCue::kCueSeconds / 2);
      EXPECT_FALSE(w.faster->gameObject().activeSelf()) << "gone after its time, catch " << catches;
    } else {
      EXPECT_FALSE(w.cue->cueShown()) << catches;
    }
  }
  // An exact match: a small offset left by each cue would add up over a long run.
  EXPECT_EQ(y(), 560.f) << "back where the scene put it, for the next cue";
}

// Going from 9 to 10 would bring the cue in a run, but here it happens in the menu. The reset then
// takes the score to 0, which is also a multiple of ten and must not count as one.
TEST(PaceCue, NoCueOutsideARunNorWhenTheScoreIsReset) {
  CueWorld w;
  w.world.score->currentScore = 9;
  w.world.Frames(1);
  w.world.game->SetState<MenuState>();
  w.world.Frames(1);
  w.world.score->currentScore = 10;
  w.world.Frames(1);
  EXPECT_FALSE(w.cue->cueShown()) << "not in the menu";
  w.world.score->ResetScore();
  w.world.Frames(1);
  EXPECT_FALSE(w.cue->cueShown()) << "a reset is not a catch";
}

// Pace is obstacle speed divided by spawn interval, and the exhaust's speeds grow in proportion to
// it: at twice the starting pace, speedMin is twice its constant.
TEST(PaceCue, TheExhaustStreamsFasterAsThePaceRisesAndNeverSlowerThanAtTheStart) {
  CueWorld w;
  w.world.Frames(1);
  EXPECT_FLOAT_EQ(w.exhaust->speedMin, PaceCue::kExhaustSpeedMin);
  EXPECT_FLOAT_EQ(w.exhaust->speedMax, PaceCue::kExhaustSpeedMax);
  for (int i = 0; i < 40; ++i) w.Catch();
  const float pace = w.world.difficulty->obstacleSpeed / w.world.difficulty->spawnInterval;
  const float start = DifficultyManager::kStartSpeed / DifficultyManager::kNormalInterval;
  EXPECT_NEAR(w.exhaust->speedMin, PaceCue::kExhaustSpeedMin * pace / start, 1e-4);
  EXPECT_GT(w.exhaust->speedMax, PaceCue::kExhaustSpeedMax);
  // A slower pace than the start (a scene that set one) keeps the start's stream.
  w.world.difficulty->spawnInterval = 5.f;
  w.world.Frames(1);
  // The obstacle speed is still the raised one and only the interval has changed, so this also
  // shows that the stream follows the current pace back down, as far as the starting speed.
  EXPECT_FLOAT_EQ(w.exhaust->speedMin, PaceCue::kExhaustSpeedMin);
}

}  // namespace
}  // namespace lw::testing
