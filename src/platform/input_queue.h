// Turns a device's events into the input of the game's frames. Events arrive once per display
// refresh, frames run at 120 a second, so edges (a key going down, the button going down or up,
// a touch beginning or ending, a gamepad button going down) are queued and each is handed to
// exactly one frame; a press and its release that came between two frames are seen in two frames,
// as a player would make them.
//
// Positions are in screen pixels from the top-left corner. The first finger on a touch screen is
// also the primary pointer, so buttons answer touches; while a finger holds the pointer, the
// mouse waits its turn. The window (backends/sdl) and the page (backends/web) feed one of these.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/input_state.h"

namespace lw {

class InputQueue {
 public:
  void KeyDown(Key key) { keys_.push_back(key); }
  void PadDown(PadButton button) { pads_.push_back(button); }
  void MouseMoved(float x, float y);
  // The primary mouse button; false when it changes nothing (already in that state, or a
  // finger holds the pointer).
  bool MouseButton(bool down, float x, float y);
  // `device` names the finger as the device does; ids handed to the game are small and reused.
  void FingerDown(std::int64_t device, float x, float y);
  // False when no such finger is down.
  bool FingerMoved(std::int64_t device, float x, float y);
  bool FingerUp(std::int64_t device, float x, float y);

  // The input of the next frame (without the screen size, which the session fills in).
  InputState TakeFrame();
  // Forgets what is held and queued (focus lost: releases may never arrive).
  void Reset();

 private:
  struct Edge {
    bool down = false;
    float x = 0.f;
    float y = 0.f;
  };
  struct Finger {
    std::int64_t device = 0;
    int id = 0;
    float x = 0.f;
    float y = 0.f;
    bool beganSeen = false;
    bool ended = false;
    bool moved = false;
  };
  int FreeTouchId() const;
  bool FingerChanged(std::int64_t device, float x, float y, bool up);

  std::deque<Key> keys_;
  std::deque<PadButton> pads_;
  std::deque<Edge> edges_;
  bool held_ = false;
  float x_ = 0.f, y_ = 0.f;  // where the pointer is now
  std::vector<Finger> fingers_;
  bool primaryIsFinger_ = false;
  std::int64_t primaryFinger_ = 0;
  bool mouseHeld_ = false;
};

}  // namespace lw
