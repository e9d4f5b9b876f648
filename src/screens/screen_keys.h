// The keys and gamepad buttons of the screens. Enter, A or Start presses the screen's main
// button (PLAY, RETRY, ...); Escape, B or Back closes an open popup as a press outside it would.
// During a run Escape, P, Start, B or Back pauses it, and while paused any of them (and Enter or
// A) resumes it. Steering keys are the input manager's, not these.
#pragma once

#include <vector>

#include "platform/component.h"

namespace lw {

class Button;
class PauseMenu;

class ScreenKeys : public Component {
 public:
  ScreenKeys() { updatesWhilePaused = true; }

  // Non-owning, set by the scene. The main buttons in order of precedence: the first that can
  // answer now is pressed (a screen shown over another lists its button first).
  std::vector<Button*> mainButtons;
  PauseMenu* pauseMenu = nullptr;

  void Update() override;

 private:
  bool OnTop(Button& button);
  bool RunIsPlayed() const;
};

}  // namespace lw
