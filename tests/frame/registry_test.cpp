/*
 * Checks the registry of managers, the lane constants and the naming and failure of screen
 * captures. The registry tests build just the registry object in a scene of their own and compare
 * the static accessors with the components on it, then let the scene go and expect empty slots.
 * The capture tests call the naming function directly under a fixed time zone, and drive a whole
 * scenario by text commands for the case without a picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cars/player_input_manager.h"
#include "frame/constants.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "road/audio_manager.h"
#include "road/camera_manager.h"
#include "road/difficulty_manager.h"
#include "road/spawn_manager.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"
#include "services/analytics_manager.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

// The registry object with its managers, awake, in a scene of its own.
struct RegistryOnly {
  // The order of these members counts: the scene is built from the store and the assets, and the
  // builder from the scene and the options, so each must come after what it refers to.
  MemoryStore store;
  AssetBank assets;
  Scene scene{store, assets};
  SceneOptions options;
  SceneBuilder b{scene, options};
  RegistryOnly() {
    // Has to run before the scene wakes, because the next line hands over the registry object
    // through the builder.
    BuildFrame(b);
    scene.AwakeAll(b.registry);
  }
};

TEST(Registry, EachAccessorReturnsTheManagerOnTheRegistryObject) {
  RegistryOnly world;
  GameObject& r = *world.b.registry;
  EXPECT_EQ(Managers::Game(), r.GetComponent<GameManager>());
  EXPECT_EQ(Managers::UI(), r.GetComponent<UIManager>());
  EXPECT_EQ(Managers::Difficulty(), r.GetComponent<DifficultyManager>());
  EXPECT_EQ(Managers::Audio(), r.GetComponent<AudioManager>());
  EXPECT_EQ(Managers::Score(), r.GetComponent<ScoreManager>());
  EXPECT_EQ(Managers::Input(), r.GetComponent<PlayerInputManager>());
  EXPECT_EQ(Managers::Analytics(), r.GetComponent<AnalyticsManager>());
  EXPECT_EQ(Managers::Cameras(), r.GetComponent<CameraManager>());
  EXPECT_EQ(Managers::Spawner(), r.GetComponent<SpawnManager>());
  // The comparisons above would also hold if both sides were null, so two of the accessors are
  // checked for a real manager.
  for (const void* slot : {static_cast<const void*>(Managers::Game()), static_cast<const void*>(Managers::Spawner())})
    EXPECT_NE(slot, nullptr);
}

TEST(Registry, SlotsAreClearedWhenTheRegistryGoes) {
  {
    RegistryOnly world;
    // Shows that the slot was filled, so that null after the block means it was cleared.
    ASSERT_NE(Managers::Game(), nullptr);
  }
  EXPECT_EQ(Managers::Game(), nullptr);
  EXPECT_EQ(Managers::Difficulty(), nullptr);
}

TEST(Constants, LanesAreExactSinglePrecisionMirrorImages) {
  // Exact comparison is meant: a lane reached by a different rounding would differ from its mirror
  // image in the last bit.
  EXPECT_EQ(Constants::kLeftOuterLane, -4.0f);
  EXPECT_EQ(Constants::kLeftInnerLane, -1.31f);
  EXPECT_EQ(Constants::kRightInnerLane, 1.31f);
  EXPECT_EQ(Constants::kRightOuterLane, 4.0f);
  EXPECT_EQ(Constants::kLeftInnerLane, -Constants::kRightInnerLane);
  EXPECT_EQ(Constants::kLeftOuterLane, -Constants::kRightOuterLane);
}

// Named by the date and time, so that a later session never takes an earlier one's name.
TEST(Capture, FileNameIsTheDateAndTime) {
  const char* zone = std::getenv("TZ");
  // Copied before the variable is changed, since setenv may invalidate the text that getenv
  // returned. Later the old pointer only tells whether there was a value at all.
  const std::string saved = zone ? zone : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the new zone; the same call at the end takes up the restored one.
  tzset();
  constexpr std::int64_t kStarted = 1767620000;  // 2026-01-05 13:33:20 UTC
  EXPECT_EQ(GameManager::CaptureFileName(kStarted, 0.f), "20260105-133320.png");
  // 1.5 s after 13:33:20 is 13:33:21.5, and the name drops the half second rather than rounding it
  // up.
  EXPECT_EQ(GameManager::CaptureFileName(kStarted, 1.5f), "20260105-133321.png");
  // Eleven hours on passes midnight, so the day in the name has to move as well.
  EXPECT_EQ(GameManager::CaptureFileName(kStarted, 3600.f * 11), "20260106-003320.png");
  if (zone)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(Capture, SpaceWithoutAPictureLogsAnErrorAndWritesNoFile) {
  Scenario s;
  s.session().scene().services().capture = nullptr;
  s.Run("frames 2");
  s.Run("dump");  // drop the start-up log
  s.Run("key Space");
  const auto dump = s.Dump();
  bool logged = false;
  for (const auto& line : dump["log"])
    logged |= line["level"] == "error" && line["text"].get<std::string>().find("capture") != std::string::npos;
  EXPECT_TRUE(logged) << dump["log"].dump();
  const auto captures = s.dataDir() / "captures";
  // Either is fine: no folder made, or a folder with nothing in it.
  EXPECT_TRUE(!std::filesystem::exists(captures) || std::filesystem::is_empty(captures));
}

}  // namespace
}  // namespace lw::testing
