// The keys and gamepad buttons of the screens. Enter, A or Start presses the screen's main
// button (PLAY, RETRY, ...); Escape, B or Back closes an open popup as a press outside it would,
// or a dialog by its own closing button (the OK of "NOT ENOUGH COINS", the offer's cross).
// During a run Escape, P, Start, B or Back pauses it, and while paused any of them (and Enter or
// A) resumes it, and Space still saves a capture. Steering keys are the input manager's, not these.
#pragma once

#include <string>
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
  // Set by the scene: the names of the dialogs' closing buttons, pressed by Escape, B or Back where
  // a tap on their centre would reach them (a dialog open on top of the screen). Names, looked up
  // when the key goes down: the offline services make their screens after the scene.
  std::vector<std::string> closeButtons;
  PauseMenu* pauseMenu = nullptr;

  void Update() override;

 private:
  bool OnTop(Button& button);
};

}  // namespace lw
