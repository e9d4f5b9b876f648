/*
 * Keeps the list of open SDL controllers in step with what is plugged in, and turns SDL's button
 * numbers into the game's. SDL's device events drive it: an arrival adds a handle to `open_`, a
 * departure closes and removes it, and the destructor closes whatever is left. When the subsystem
 * did not start, `Handle` turns down each event and the list stays empty.
 */
#include "backends/sdl/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace lw::sdl {

Gamepads::Gamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log::Error(std::string("No gamepads: SDL's game controllers cannot start (") + SDL_GetError() + ")");
}

Gamepads::~Gamepads() {
  // Handles go first, while the subsystem they belong to still runs. SDL counts the starts of a
  // subsystem, so it is quit only if this object's start succeeded.
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Handle(const SDL_Event& e) {
  if (!started_) return false;
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // The event carries a device index; a pad already open (announced twice) is not opened again.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
    if (SDL_GameControllerFromInstanceID(id)) return true;
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      open_.push_back(pad);
      const char* name = SDL_GameControllerName(pad);
      log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
    } else {
      log::Error(std::string("A gamepad cannot be opened: ") + SDL_GetError());
    }
    return true;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // This one carries the instance id of the pad that left.
    SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
    // The lookup gives null for a pad that was never opened here; such a departure is still
    // consumed, but nothing is closed.
    auto it = std::find(open_.begin(), open_.end(), gone);
    if (gone && it != open_.end()) {
      open_.erase(it);
      SDL_GameControllerClose(gone);
      log::Info("Gamepad disconnected");
    }
    return true;
  }
  return false;
}

std::optional<PadButton> PadButtonOf(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    // Buttons the game does not read end here, so callers must check for an empty result.
    default:
      return std::nullopt;
  }
}

}  // namespace lw::sdl
