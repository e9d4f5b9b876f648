// The gamepads plugged in, through SDL's game-controller interface: every pad that SDL knows a
// layout for is opened when it arrives (at start-up too, as SDL announces those as arrivals) and
// closed when it leaves, so pads can be plugged in and out while the game runs. Buttons of every
// open pad count alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input_state.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): the library's own name for it

namespace lw::sdl {

class Gamepads {
 public:
  // Starts SDL's game-controller subsystem; without it (no joystick support) no pad is read and
  // the game plays on with keys and pointer.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens or closes the pad an arrival or departure event names; false for any other event.
  bool Handle(const SDL_Event& event);
  std::size_t count() const { return open_.size(); }

 private:
  bool started_ = false;
  std::vector<_SDL_GameController*> open_;
};

// The game's name for a game-controller button event's button, if the game reads that button.
std::optional<PadButton> PadButtonOf(std::uint8_t sdlButton);

}  // namespace lw::sdl
