// The console's `screenshot`: a PNG of the headless frame, drawn only when asked for, showing what
// a player would see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_options.h"
#include "frame/game_manager.h"
#include "game_run.h"
#include "platform/sprite_renderer.h"
#include "road/land_beyond.h"
#include "road/run_end_effects.h"
#include "scene_picture.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

TEST(GamePicture, TheConsoleScreenshotShowsTheRoadAndBothCarsInTheirLanes) {
  AppOptions options = OnScreen(540, 960);
  options.inputType = InputMethod::KeyboardInput;
  Scenario s(options);
  // The tutorial must be marked as seen before PLAY, or the run would not start the usual way.
  s.Run(PastTheTutorial());
  s.Run("frames " + std::to_string(kMenuFrames));
  s.Run(std::string("press ") + kPlayButton);
  // One key for each car, then enough frames for both to be settled in a lane before the picture
  // is taken.
  s.Run(std::vector<std::string>{"frames 30", "key Left", "key Right", "frames " + std::to_string(kSettleFrames)});
  const auto file = s.dataDir() / "shot.png";
  const auto answer = s.Run("screenshot " + file.string());
  ASSERT_FALSE(answer.contains("error")) << answer.dump();

  const auto picture = DecodePngFile(file);
  ASSERT_TRUE(picture);
  // The decoder reports the file's own channel count, so an alpha channel would show up here as 4.
  EXPECT_EQ(picture->channels, 3);
  EXPECT_EQ(picture->width, 540);
  EXPECT_EQ(picture->height, 960);

  const Scene& scene = s.session().scene();
  const SampleTally road = CheckRoadAt(scene, *picture, kRoad, RoadPoints());
  // RoadPoints gives 6 x 2 = 12 points; without a minimum, a high share of very few samples could
  // pass.
  EXPECT_GE(road.samples, 8);
  EXPECT_GE(road.MatchShare(), 0.75) << road.matches << " of " << road.samples << " road points";
  for (const char* car : {kLeftCar, kRightCar}) {
    const SampleTally t = CheckSpriteDrawn(scene, *picture, car, 0.7f, kRoad);
    EXPECT_GE(t.samples, 40) << car;
    EXPECT_GE(t.MatchShare(), 0.8) << car << ": " << t.matches << " of " << t.samples;
    // Matching the sprite proves little where car and road have like colours, so a quarter of the
    // samples, 10 of 40, must also tell the two apart.
    EXPECT_GE(t.distinct, t.samples / 4) << car << " looks like the road under it";
  }
}

TEST(GamePicture, AScreenshotIsOfTheSessionsScreenSize) {
  const AppOptions options = OnScreen(300, 400);
  Scenario s(options);
  s.Run("frames 3");
  const auto file = s.dataDir() / "small.png";
  ASSERT_FALSE(s.Run("screenshot " + file.string()).contains("error"));
  const auto picture = DecodePngFile(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 300);
  EXPECT_EQ(picture->height, 400);
  // The 9:16 view is 225 wide; beside it lies the world beyond the road, never black bars.
  const auto side = picture->At(10, 200);
  // The strip on each side is (300 - 225) / 2 = 37.5 pixels wide, so x = 10 lies within it; a
  // black pixel would add up to 0.
  EXPECT_GT(side.r + side.g + side.b, 0);
}

// The land beyond the road is left out of the picture only while no pixel of it could show:
// each picture the game draws is the one it draws with all of the land there, and the land is
// really seen during a shake and on a screen made wider between two frames.
TEST(GamePicture, TheLandBeyondTheRoadIsLeftOutOnlyWhereNoPictureReachesIt) {
  Scenario s(OnScreen(540, 960));
  s.Run(PastTheTutorial());
  s.Run("frames " + std::to_string(kMenuFrames));
  s.Run(std::string("press ") + kPlayButton);
  s.Run("frames 30");
  Scene& scene = s.session().scene();
  const LandBeyond* beyond = scene.FindObjectOfType<LandBeyond>();
  const RunEndEffects* effects = scene.FindObjectOfType<RunEndEffects>();
  ASSERT_TRUE(beyond && effects);
  ASSERT_FALSE(beyond->land.empty());
  int shots = 0;
  auto picture = [&] {
    const auto file = s.dataDir() / ("land" + std::to_string(++shots) + ".png");
    EXPECT_FALSE(s.Run("screenshot " + file.string()).contains("error"));
    return DecodePngFile(file).value_or(DecodedPng{}).rgb;
  };
  auto landShown = [&] {
    int shown = 0;
    for (const SpriteRenderer* tile : beyond->land) shown += tile->gameObject().activeSelf() ? 1 : 0;
    return shown;
  };
  // The game's picture against the same with the land forced one way, the game's choice put back.
  auto withLand = [&](bool shown) {
    std::vector<bool> kept;
    for (SpriteRenderer* tile : beyond->land) {
      kept.push_back(tile->gameObject().activeSelf());
      tile->gameObject().SetActive(shown);
    }
    auto forced = picture();
    for (std::size_t i = 0; i < kept.size(); ++i) beyond->land[i]->gameObject().SetActive(kept[i]);
    return forced;
  };
  const int all = static_cast<int>(beyond->land.size());

  // Narrow and still: none of it is drawn, and none of it would show.
  EXPECT_EQ(landShown(), 0);
  EXPECT_TRUE(picture() == withLand(true)) << "the land was left out where it shows";

  // A crash shakes the camera: the land is drawn, and it shows beside the road.
  s.Run("lay HOLDER RR");
  for (int frame = 0; frame < 600 && !effects->shaking(); ++frame) s.Run("frames 1");
  ASSERT_TRUE(effects->shaking()) << "no crash";
  s.Run("frames 3");
  EXPECT_EQ(landShown(), all);
  const auto shaken = picture();
  EXPECT_TRUE(shaken == withLand(true)) << "the land was left out during the shake";
  EXPECT_FALSE(shaken == withLand(false)) << "no land seen during the shake";

  // Once the shake is over it goes again.
  s.Run("frames 60");
  ASSERT_FALSE(effects->shaking());
  EXPECT_EQ(landShown(), 0);
  EXPECT_TRUE(picture() == withLand(true)) << "the land was left out where it shows";

  // A screen made wider, with no frame since: the very next picture has the land at its sides.
  s.session().SetScreenSize(800, 960);
  EXPECT_EQ(landShown(), all);
  const auto wide = picture();
  EXPECT_TRUE(wide == withLand(true)) << "the land was left out of the wide screen";
  EXPECT_FALSE(wide == withLand(false)) << "no land seen on the wide screen";
  s.session().SetScreenSize(540, 960);
  EXPECT_EQ(landShown(), 0);
}

TEST(GamePicture, TheSpaceKeySavesACaptureNamedByDateAndTime) {
  const AppOptions options = OnScreen(270, 480);
  Scenario s(options);
  // A second after the clock started: the date and time of that second.
  s.Run(std::vector<std::string>{"service clock 1767620000", "frames 119", "key Space"});
  const auto file = s.dataDir() / "captures" / GameManager::CaptureFileName(1767620000, 1.f);
  const auto picture = DecodePngFile(file);
  ASSERT_TRUE(picture) << "no capture at " << file;
  EXPECT_EQ(picture->channels, 3);
  EXPECT_EQ(picture->width, 270);
}

}  // namespace
}  // namespace lw::testing
