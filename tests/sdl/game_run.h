// The start of a run as a player makes it, shared by the window and headless picture tests:
// past the first launch and the tutorial, PLAY, one lane change each way, then a short while.
#pragma once

#include <string>
#include <vector>

#include "app/app_options.h"
#include "frame/pref_keys.h"
#include "platform/math.h"

namespace lw::testing {

// Console lines that make a data folder skip the tutorial (the first launch has been seen).
inline std::vector<std::string> PastTheTutorial() { return {"frames 2", std::string("set ") + keys::kHowTo + " 1"}; }

inline constexpr const char* kPlayButton = "ContinueButton.OnClickContinueButton";
inline constexpr const char* kLeftCar = "GameManager.leftCar";
inline constexpr const char* kRightCar = "GameManager.rightCar";
inline constexpr const char* kRoad = "Garage.roadPicture";
inline constexpr int kMenuFrames = 90;    // the main menu comes in 0.3 s after start
inline constexpr int kSettleFrames = 90;  // lane changes are over well within this

// Options for a game on a screen of exactly `width` x `height` pixels.
inline AppOptions OnScreen(int width, int height) {
  AppOptions options;
  options.screenWidth = width;
  options.screenHeight = height;
  options.screenGiven = true;
  return options;
}

// World points on the road below the cars, across all four lanes, where a picture must show it.
inline std::vector<Vec2> RoadPoints() {
  std::vector<Vec2> points;
  for (float x : {-4.f, -2.65f, -1.31f, 1.31f, 2.65f, 4.f})
    for (float y : {-11.2f, -10.2f}) points.push_back({x, y});
  return points;
}

}  // namespace lw::testing
