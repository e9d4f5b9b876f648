// The pause of a run: the overlay with RESUME and a way back to the menu. While it is open the
// scene is paused, so the game clock, the road, the routines and the tweens wait where they
// were, as when the window loses focus.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;

class PauseMenu : public Component {
 public:
  // The overlay shown while paused; non-owning, set by the scene. It covers the whole screen
  // and takes every press, so nothing below answers during the pause.
  GameObject* overlay = nullptr;

  // Opens the overlay and stops the clock from the next frame on; nothing when already paused.
  void Pause();
  // Pauses as Pause() does, but only while a run is played: the window or the page lost the
  // player's attention, and the run must not go on, nor start again by itself, without them.
  void PauseRun();
  // Whether a run is being played (not the menu, not a run that has ended).
  static bool RunIsPlayed();
  // Closes it; the run goes on from the next frame exactly where it stopped.
  void Resume();
  // What the in-game back button does, once the run has been let go of the pause.
  void BackToMenu();
};

}  // namespace lw
