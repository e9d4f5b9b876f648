/*
 * Sorts SDL events by type and feeds the ones the game reads to queue_, with positions turned into
 * drawable pixels on the way. Mouse positions come in window points and are multiplied by the
 * scales that SetWindowSize works out; finger positions come as fractions and are multiplied by
 * the drawable size itself. SetWindowSize therefore has to be called again whenever the window
 * changes size. Pad arrivals and departures go to the attached Gamepads.
 */
#include "backends/sdl/input_collector.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "backends/sdl/gamepads.h"

namespace lw::sdl {

namespace {
struct GameKey {
  SDL_Keycode code;
  Key key;
};
// Several codes may share one game key, as Return and the keypad's Enter do.
constexpr GameKey kGameKeys[] = {
    {SDLK_LEFT, Key::Left},    {SDLK_RIGHT, Key::Right},    {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape},
    {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_p, Key::P}};

const GameKey* GameKeyOf(SDL_Keycode code) {
  const auto* found = std::find_if(std::begin(kGameKeys), std::end(kGameKeys),
                                   [code](const GameKey& k) { return k.code == code; });
  return found == std::end(kGameKeys) ? nullptr : found;
}
}  // namespace

void InputCollector::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // At least 1, so a window with no area still leaves usable sizes. A window 540 points wide with
  // 1080 pixels gets a scale of 2, and a mouse at x = 100 lands on pixel 200; a width of 0 gives a
  // scale of 1 instead of a division by zero.
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth) : 1.f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight) : 1.f;
}

bool InputCollector::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      // Auto-repeat is dropped here, so a held key enters the queue as one press.
      const GameKey* key = e.key.repeat ? nullptr : GameKeyOf(e.key.keysym.sym);
      if (!key) return false;
      queue_.KeyDown(key->key);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = PadButtonOf(e.cbutton.button);
      if (!button) return false;
      queue_.PadDown(*button);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      return gamepads_ && gamepads_->Handle(e);
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      queue_.MouseMoved(ScaleX(static_cast<float>(e.motion.x)), ScaleY(static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      return queue_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, ScaleX(static_cast<float>(e.button.x)),
                                ScaleY(static_cast<float>(e.button.y)));
    case SDL_FINGERDOWN:
      // SDL gives finger positions from 0 to 1 across the window, so 0.5 on a 1080-pixel width is
      // pixel 540. The window scale must not be applied on top.
      queue_.FingerDown(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(drawableWidth_),
                        e.tfinger.y * static_cast<float>(drawableHeight_));
      return true;
    case SDL_FINGERMOTION:
      return queue_.FingerMoved(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(drawableWidth_),
                                e.tfinger.y * static_cast<float>(drawableHeight_));
    case SDL_FINGERUP:
      return queue_.FingerUp(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(drawableWidth_),
                             e.tfinger.y * static_cast<float>(drawableHeight_));
    default:
      return false;
  }
}

}  // namespace lw::sdl
