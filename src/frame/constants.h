// Game-wide constants: the x of the four lanes (world units; the road is symmetric about 0) and
// the four outside pages of the settings popup.
#pragma once

#include "frame/configuration.h"

namespace lw {

struct Constants {
  static constexpr float kLeftOuterLane = -4.f;    // outer lane of the left half
  static constexpr float kLeftInnerLane = -1.31f;  // inner lane of the left half
  static constexpr float kRightInnerLane = 1.31f;  // inner lane of the right half
  static constexpr float kRightOuterLane = 4.f;    // outer lane of the right half

  static constexpr const char* kStorePageUrl = config::kStorePage;
  static constexpr const char* kSocialPageUrl = config::kSocialPage;
  static constexpr const char* kNewsFeedUrl = config::kNewsFeedPage;
  static constexpr const char* kContactUrl = config::kContactPage;
};

}  // namespace lw
