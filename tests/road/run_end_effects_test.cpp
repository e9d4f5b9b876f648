// The end of a run made readable: the missed object's picture bursts at its lane, its half of
// the road flashes red, the camera shakes on a miss and on a crash, and none of it draws from
// the road's random source.
#include <gtest/gtest.h>

#include "platform/sprite.h"
#include "road/road_world.h"
#include "road/run_end_effects.h"

namespace lw::testing {
namespace {

struct EffectsWorld {
  RoadWorld world{{.cars = true, .lines = true, .garage = true}};
  RunEndEffects* effects = nullptr;
  GameObject* camera = nullptr;
  Sprite coinPicture;

  EffectsWorld() {
    Scene& scene = world.scene;
    camera = &scene.CreateObject("camera");
    camera->SetPosition({0.f, 0.f, -10.f});
    GameObject& root = scene.CreateObject("RunEndEffects");
    effects = &root.AddComponent<RunEndEffects>();
    effects->camera = camera;
    effects->leftFlash = &scene.CreateObject("left", &root).AddComponent<SpriteRenderer>();
    effects->rightFlash = &scene.CreateObject("right", &root).AddComponent<SpriteRenderer>();
    for (ParticleSystem** fx : {&effects->pictureBurst, &effects->pictureGhost}) {
      *fx = &scene.CreateObject("burst", &root).AddComponent<ParticleSystem>();
      (*fx)->UseOwnRandom(99U);
      (*fx)->burst = 6;
    }
    coinPicture.name = "obstacle/1/COINS";
    coinPicture.width = coinPicture.height = 150;
    coinPicture.pixelsPerUnit = 100.f;
    world.Wake();
    world.Frames(1);
  }

  // A coin that reaches the end line of one half, as the road sends it down.
  void MissCoin(bool rightHalf) {
    world.game->SetState<GamePlayState>();
    world.Frames(1);
    const float x = rightHalf ? Constants::kRightInnerLane : Constants::kLeftOuterLane;
    GameObject& coin = world.Place(ObstacleType::Coin, x, -9.5f);
    coin.AddComponent<SpriteRenderer>().sprite = &coinPicture;
    coin.Translate({0.f, -1.f, 0.f});
    world.Frames(1);
  }
};

TEST(RunEndEffects, AMissBurstsTheMissedPictureAtItsLaneAndFlashesOnlyItsHalf) {
  for (const bool rightHalf : {false, true}) {
    SCOPED_TRACE(rightHalf ? "right half" : "left half");
    EffectsWorld w;
    w.MissCoin(rightHalf);
    ASSERT_EQ(w.world.StateName(), "GameOverState");

    for (const ParticleSystem* fx : {w.effects->pictureBurst, w.effects->pictureGhost}) {
      EXPECT_EQ(fx->sprite, &w.coinPicture);
      ASSERT_FALSE(fx->particles().empty());
      EXPECT_FLOAT_EQ(fx->gameObject().position().x,
                      rightHalf ? Constants::kRightInnerLane : Constants::kLeftOuterLane);
      // Larger than the road object itself: seen at a glance.
      EXPECT_GE(fx->particles().front().size, 1.5f * 0.75f);
    }
    EXPECT_GT(w.effects->flashAlpha(rightHalf), 0.f);
    EXPECT_EQ(w.effects->flashAlpha(!rightHalf), 0.f);
    const SpriteRenderer* flashed = rightHalf ? w.effects->rightFlash : w.effects->leftFlash;
    const SpriteRenderer* other = rightHalf ? w.effects->leftFlash : w.effects->rightFlash;
    EXPECT_GT(flashed->color.a, 0.f);
    EXPECT_EQ(other->color.a, 0.f);

    w.world.Seconds(RunEndEffects::kFlashSeconds);
    EXPECT_EQ(flashed->color.a, 0.f) << "the flash is brief";
  }
}

TEST(RunEndEffects, TheCameraShakesOnACrashAndAMissAndComesBackExactly) {
  struct Case {
    const char* name;
    bool crash;
  };
  for (const Case c : {Case{"crash", true}, Case{"miss", false}}) {
    SCOPED_TRACE(c.name);
    EffectsWorld w;
    const Vec3 rest = w.camera->position();
    if (c.crash)
      w.effects->ShowCrash();
    else
      w.MissCoin(false);
    bool moved = false;
    for (int i = 0; i < 12; ++i) {
      w.world.Frames(1);
      const Vec3 now = w.camera->position();
      moved = moved || now.x != rest.x || now.y != rest.y;
      EXPECT_EQ(now.z, rest.z);
    }
    EXPECT_TRUE(moved);
    w.world.Seconds(RunEndEffects::kShakeSeconds);
    EXPECT_FALSE(w.effects->shaking());
    EXPECT_EQ(w.camera->position().x, rest.x);
    EXPECT_EQ(w.camera->position().y, rest.y);
  }
}

TEST(RunEndEffects, AShakeDuringAShakeStillComesBackToTheFirstRestingPlace) {
  EffectsWorld w;
  const Vec3 rest = w.camera->position();
  w.effects->ShowCrash();
  w.world.Frames(5);
  ASSERT_NE(w.camera->position().x, rest.x);
  w.effects->ShowCrash();
  w.world.Seconds(RunEndEffects::kShakeSeconds + 0.1);
  EXPECT_EQ(w.camera->position().x, rest.x);
  EXPECT_EQ(w.camera->position().y, rest.y);
}

TEST(RunEndEffects, TheBurstsLeaveTheRoadsRandomSourceUntouched) {
  // Two scenes of one seed; in one the bursts fly. The next draws of the road must agree.
  EffectsWorld quiet;
  EffectsWorld shown;
  GameObject& coin = shown.world.scene.CreateObject("coin");
  coin.AddComponent<SpriteRenderer>().sprite = &shown.coinPicture;
  shown.effects->ShowMiss(coin, true);
  ASSERT_FALSE(shown.effects->pictureBurst->particles().empty());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(quiet.world.scene.random().Range(0, 1 << 30), shown.world.scene.random().Range(0, 1 << 30));
}

}  // namespace
}  // namespace lw::testing
