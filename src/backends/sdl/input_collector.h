// Translates SDL's events into the game's input queue (platform/input_queue.h), which hands each
// edge to exactly one frame and keeps the pointer and touch rules the page shares.
//
// Positions are in drawable pixels from the top-left corner (the window's points scaled on a
// high-density screen). SDL's mice made up from touches are ignored (no double presses): the
// queue already makes the first finger the pointer.
#pragma once

#include "platform/input_queue.h"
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
  InputState TakeFrame() { return queue_.TakeFrame(); }

  // Forgets what is held and queued (focus lost: releases may never arrive).
  void Reset() { queue_.Reset(); }

 private:
  float ScaleX(float windowX) const { return windowX * scaleX_; }
  float ScaleY(float windowY) const { return windowY * scaleY_; }

  float scaleX_ = 1.f, scaleY_ = 1.f;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  Gamepads* gamepads_ = nullptr;
  InputQueue queue_;
};

}  // namespace lw::sdl
