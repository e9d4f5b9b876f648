// The sign-in button's caption: the signed-in player's name once the games service has signed
// them in, SIGN IN again after signing out. The sign-in completes later than the press (and the
// player may sign out through the service itself), so the caption follows the service each frame.
#pragma once

#include "platform/component.h"

namespace lw {

class Label;

class SignInCaption : public Component {
 public:
  static constexpr const char* kSignedOut = "SIGN IN";
  // Shown when the service signs the player in without telling a name.
  static constexpr const char* kSignedInNameless = "SIGNED IN";

  // Non-owning, set by the scene: the caption of the sign-in button.
  Label* caption = nullptr;

  void Update() override;
};

}  // namespace lw
