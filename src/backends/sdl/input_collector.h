// Turns SDL's events into the input of the game's frames. Events arrive once per display
// refresh, frames run at 120 a second, so edges (a key going down, the button going down or up,
// a touch beginning or ending, a gamepad button going down) are queued and each is handed to exactly one frame; a press
// and its release that came between two frames are seen in two frames, as a player would make them.
//
// Positions are in drawable pixels from the top-left corner (the window's points scaled on a
// high-density screen). The first finger on a touch screen is also the primary pointer, so
// buttons answer touches; SDL's mice made up from touches are ignored (no double presses).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/input_state.h"

union SDL_Event;

namespace lw::sdl {

class Gamepads;

class InputCollector {
 public:
  // Pads that arrive or leave are opened or closed there; non-owning, may be null (no pads).
  void AttachGamepads(Gamepads* gamepads) { gamepads_ = gamepads; }
  // The window's size in points and its drawable size in pixels.
  void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Takes one event; false when it is not one the game reads.
  bool Handle(const SDL_Event& event);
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
    std::int64_t sdlId = 0;
    int id = 0;
    float x = 0.f;
    float y = 0.f;
    bool beganSeen = false;
    bool ended = false;
    bool moved = false;
  };
  float ScaleX(float windowX) const { return windowX * scaleX_; }
  float ScaleY(float windowY) const { return windowY * scaleY_; }
  int FreeTouchId() const;

  float scaleX_ = 1.f, scaleY_ = 1.f;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  std::deque<Key> keys_;
  std::deque<PadButton> pads_;
  Gamepads* gamepads_ = nullptr;
  std::deque<Edge> edges_;
  bool held_ = false;
  float x_ = 0.f, y_ = 0.f;  // where the pointer is now
  std::vector<Finger> fingers_;
  bool primaryIsFinger_ = false;
  std::int64_t primaryFinger_ = 0;
  bool mouseHeld_ = false;
};

}  // namespace lw::sdl
