// Game-wide constants: the x of the four lanes (world units; the road is symmetric about 0) and
// the four outside pages of the settings popup.
#pragma once

#include "frame/configuration.h"

namespace lw {

struct Constants {
  static constexpr float LL = -4.f;    // outer lane of the left half
  static constexpr float LR = -1.31f;  // inner lane of the left half
  static constexpr float RL = 1.31f;   // inner lane of the right half
  static constexpr float RR = 4.f;     // outer lane of the right half

  static constexpr const char* ASSETSTORE_URL = config::kStorePage;
  static constexpr const char* FACEBOOK_URL = config::kFacebookPage;
  static constexpr const char* TWITTER_URL = config::kTwitterPage;
  static constexpr const char* CONTACT_URL = config::kContactPage;
};

}  // namespace lw
