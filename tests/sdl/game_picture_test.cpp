// The console's `screenshot`: a PNG of the headless frame, drawn only when asked for, showing what
// a player would see.
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "game_run.h"
#include "scene_picture.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

std::vector<Vec2> RoadPoints() {
  std::vector<Vec2> points;
  for (float x : {-4.f, -2.65f, -1.31f, 1.31f, 2.65f, 4.f})
    for (float y : {-11.2f, -10.2f}) points.push_back({x, y});
  return points;
}

TEST(GamePicture, TheConsoleScreenshotShowsTheRoadAndBothCarsInTheirLanes) {
  AppOptions options;
  options.screenWidth = 540;
  options.screenHeight = 960;
  options.screenGiven = true;
  options.inputType = InputMethod::KeyboardInput;
  Scenario s(options);
  s.Run(PastTheTutorial());
  s.Run("frames " + std::to_string(kMenuFrames));
  s.Run(std::string("press ") + kPlayButton);
  s.Run(std::vector<std::string>{"frames 30", "key Left", "key Right", "frames " + std::to_string(kSettleFrames)});
  const auto file = s.dataDir() / "shot.png";
  const auto answer = s.Run("screenshot " + file.string());
  ASSERT_FALSE(answer.contains("error")) << answer.dump();

  const auto picture = DecodePngFile(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->channels, 3);
  EXPECT_EQ(picture->width, 540);
  EXPECT_EQ(picture->height, 960);

  const Scene& scene = s.session().scene();
  const SampleTally road = CheckRoadAt(scene, *picture, kRoad, RoadPoints());
  EXPECT_GE(road.samples, 8);
  EXPECT_GE(road.MatchShare(), 0.75) << road.matches << " of " << road.samples << " road points";
  for (const char* car : {kLeftCar, kRightCar}) {
    const SampleTally t = CheckSpriteDrawn(scene, *picture, car, 0.7f, kRoad);
    EXPECT_GE(t.samples, 40) << car;
    EXPECT_GE(t.MatchShare(), 0.8) << car << ": " << t.matches << " of " << t.samples;
    EXPECT_GE(t.distinct, t.samples / 4) << car << " looks like the road under it";
  }
}

TEST(GamePicture, AScreenshotIsOfTheSessionsScreenSize) {
  AppOptions options;
  options.screenWidth = 300;
  options.screenHeight = 400;
  options.screenGiven = true;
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
  EXPECT_GT(side.r + side.g + side.b, 0);
}

TEST(GamePicture, TheSpaceKeySavesACaptureNamedAfterTheClock) {
  AppOptions options;
  options.screenWidth = 270;
  options.screenHeight = 480;
  options.screenGiven = true;
  Scenario s(options);
  s.Run(std::vector<std::string>{"frames 119", "key Space"});  // frame 120: one second of game time
  const auto file = s.dataDir() / "captures" / "1.png";
  const auto picture = DecodePngFile(file);
  ASSERT_TRUE(picture) << "no capture at " << file;
  EXPECT_EQ(picture->channels, 3);
  EXPECT_EQ(picture->width, 270);
}

}  // namespace
}  // namespace lw::testing
