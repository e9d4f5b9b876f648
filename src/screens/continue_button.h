// The main menu's play button and the how-to-play screen: the very first press of play shows the
// screen and the run starts from its own play button; later presses start a run at once, and the
// help button shows the same screen for reading only.
#pragma once

#include "platform/component.h"

namespace lw {

struct AudioClip;
class AudioSource;
class GameObject;

class ContinueButton : public Component {
 public:
  // Non-owning, set by the scene.
  GameObject* howToPlay = nullptr;
  AudioSource* clickSource = nullptr;
  const AudioClip* playSound = nullptr;
  GameObject* playButton = nullptr;
  GameObject* okayButton = nullptr;

  void OnClickContinueButton();
  void OnClickContinueButtonTutorialComplete();
  // Shows or hides the how-to-play screen; once the tutorial has been seen it opens in reading
  // mode (its play button swapped for an okay button).
  void ShowHowToPlay();
};

}  // namespace lw
