// The start of a run as a player makes it, shared by the window and headless picture tests:
// past the first launch and the tutorial, PLAY, one lane change each way, then a short while.
#pragma once

#include <string>
#include <vector>

#include "frame/pref_keys.h"

namespace lw::testing {

// Console lines that make a data folder skip the tutorial (the first launch has been seen).
inline std::vector<std::string> PastTheTutorial() { return {"frames 2", std::string("set ") + keys::HowTo + " 1"}; }

inline constexpr const char* kPlayButton = "ContinueButton.OnClickContinueButton";
inline constexpr const char* kLeftCar = "GameManager.red";
inline constexpr const char* kRightCar = "GameManager.blue";
inline constexpr const char* kRoad = "MyScript.TheTrack";
inline constexpr int kMenuFrames = 90;    // the main menu comes in 0.3 s after start
inline constexpr int kSettleFrames = 90;  // lane changes are over well within this

}  // namespace lw::testing
