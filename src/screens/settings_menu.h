// The content of the settings popup: the sound switch with its cross mark, and four buttons that
// open the maker's pages.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;

class SettingsMenu : public Component {
 public:
  // Shown while sound is off; non-owning, set by the scene.
  GameObject* soundCross = nullptr;

  // Sound on or off through the global volume; a volume between the two is left alone.
  void TurnUpDownSound();
  void OpenSocialPage();
  void OpenNewsFeed();
  void OpenContact();
  void RateTheGame();

 private:
  void Open(const char* address);
};

}  // namespace lw
