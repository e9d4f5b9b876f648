#include "backends/sdl/input_collector.h"

#include <SDL.h>

#include <algorithm>

#include "backends/sdl/gamepads.h"

namespace lw::sdl {

namespace {
bool GameKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_SPACE:
      key = Key::Space;
      return true;
    case SDLK_ESCAPE:
      key = Key::Escape;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      return true;
    case SDLK_p:
      key = Key::P;
      return true;
    default:
      return false;
  }
}
}  // namespace

void InputCollector::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth) : 1.f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight) : 1.f;
}

int InputCollector::FreeTouchId() const {
  for (int id = 0;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

bool InputCollector::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      Key key;
      if (e.key.repeat || !GameKey(e.key.keysym.sym, key)) return false;
      keys_.push_back(key);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = PadButtonOf(e.cbutton.button);
      if (!button) return false;
      pads_.push_back(*button);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      return gamepads_ && gamepads_->Handle(e);
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      x_ = ScaleX(static_cast<float>(e.motion.x));
      y_ = ScaleY(static_cast<float>(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A finger that is the pointer already owns it; the mouse waits its turn.
      if (primaryIsFinger_) return false;
      if (down == mouseHeld_) return false;
      mouseHeld_ = down;
      x_ = ScaleX(static_cast<float>(e.button.x));
      y_ = ScaleY(static_cast<float>(e.button.y));
      edges_.push_back({down, x_, y_});
      return true;
    }
    case SDL_FINGERDOWN: {
      Finger f;
      f.sdlId = e.tfinger.fingerId;
      f.id = FreeTouchId();
      f.x = e.tfinger.x * static_cast<float>(drawableWidth_);
      f.y = e.tfinger.y * static_cast<float>(drawableHeight_);
      fingers_.push_back(f);
      if (!primaryIsFinger_ && !mouseHeld_) {
        primaryIsFinger_ = true;
        primaryFinger_ = f.sdlId;
        x_ = f.x;
        y_ = f.y;
        edges_.push_back({true, f.x, f.y});
      }
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const Finger& f) { return f.sdlId == e.tfinger.fingerId && !f.ended; });
      if (it == fingers_.end()) return false;
      it->x = e.tfinger.x * static_cast<float>(drawableWidth_);
      it->y = e.tfinger.y * static_cast<float>(drawableHeight_);
      if (e.type == SDL_FINGERUP)
        it->ended = true;
      else
        it->moved = true;
      if (primaryIsFinger_ && primaryFinger_ == it->sdlId) {
        x_ = it->x;
        y_ = it->y;
        if (e.type == SDL_FINGERUP) {
          primaryIsFinger_ = false;
          edges_.push_back({false, x_, y_});
        }
      }
      return true;
    }
    default:
      return false;
  }
}

InputState InputCollector::TakeFrame() {
  InputState in;
  // Keys: all that came, but one of each kind per frame, so two quick taps are two lane changes.
  while (!keys_.empty() && !in.KeyDown(keys_.front())) {
    in.keysDown.push_back(keys_.front());
    keys_.pop_front();
  }
  while (!pads_.empty() && !in.PadDown(pads_.front())) {
    in.padDown.push_back(pads_.front());
    pads_.pop_front();
  }
  // The pointer: at most one edge per frame.
  in.pointerX = x_;
  in.pointerY = y_;
  if (!edges_.empty()) {
    const Edge edge = edges_.front();
    edges_.pop_front();
    held_ = edge.down;
    in.pointerDown = edge.down;
    in.pointerUp = !edge.down;
    in.pointerX = edge.x;
    in.pointerY = edge.y;
  }
  in.pointerHeld = held_;
  // Touches: each finger shows Began once, then Moved or Stationary, then Ended once.
  for (Finger& f : fingers_) {
    Touch t;
    t.id = f.id;
    t.x = f.x;
    t.y = f.y;
    if (!f.beganSeen) {
      t.phase = TouchPhase::Began;
      f.beganSeen = true;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    f.moved = false;
    in.touches.push_back(t);
  }
  std::erase_if(fingers_, [&](const Finger& f) {
    return f.ended && std::any_of(in.touches.begin(), in.touches.end(),
                                  [&](const Touch& t) { return t.id == f.id && t.phase == TouchPhase::Ended; });
  });
  return in;
}

void InputCollector::Reset() {
  keys_.clear();
  pads_.clear();
  edges_.clear();
  if (held_) edges_.push_back({false, x_, y_});
  fingers_.clear();
  primaryIsFinger_ = false;
  mouseHeld_ = false;
}

}  // namespace lw::sdl
