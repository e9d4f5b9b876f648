// What the player did in one frame. The frame loop fills one of these before each frame (from SDL
// in the window, from commands in the console, from a file in a replay) and the components read it.
#pragma once

#include <algorithm>
#include <vector>

namespace lw {

enum class Key { Left, Right, Space, Escape, Enter, P };

// Gamepad buttons by their place on the pad (SDL's game-controller layout: A is the bottom face
// button, B the right one), whatever pad is plugged in.
enum class PadButton { A, B, Back, Start, LeftShoulder, RightShoulder, DpadLeft, DpadRight };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0.f;  // screen pixels from the left edge
  float y = 0.f;  // screen pixels from the top edge
};

struct InputState {
  std::vector<Key> keysDown;       // keys that went down in this frame
  std::vector<PadButton> padDown;  // gamepad buttons that went down in this frame (any pad)
  // The primary pointer (mouse button, or the first finger on a touch screen).
  bool pointerDown = false;  // went down in this frame
  bool pointerHeld = false;  // is down during this frame (also in the frame it went down)
  bool pointerUp = false;    // went up in this frame
  float pointerX = 0.f;      // screen pixels from the left edge
  float pointerY = 0.f;      // screen pixels from the top edge
  std::vector<Touch> touches;
  int screenWidth = 1080;
  int screenHeight = 1920;

  bool KeyDown(Key key) const { return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end(); }
  bool PadDown(PadButton button) const { return std::find(padDown.begin(), padDown.end(), button) != padDown.end(); }
};

}  // namespace lw
