// The console's `screenshot`: a PNG of the headless frame, drawn only when asked for, showing what
// a player would see.
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "game_run.h"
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

TEST(GamePicture, TheSpaceKeySavesACaptureNamedAfterTheClock) {
  const AppOptions options = OnScreen(270, 480);
  Scenario s(options);
  // The key takes a frame of its own after the 119, and the file name looked for below depends on
  // that total.
  s.Run(std::vector<std::string>{"frames 119", "key Space"});  // frame 120: one second of game time
  const auto file = s.dataDir() / "captures" / "1.png";
  const auto picture = DecodePngFile(file);
  ASSERT_TRUE(picture) << "no capture at " << file;
  EXPECT_EQ(picture->channels, 3);
  EXPECT_EQ(picture->width, 270);
}

}  // namespace
}  // namespace lw::testing
