/*
 * Builds one input snapshot per frame from events that arrive at any rate. Event calls append to
 * the queues and update the finger records; TakeFrame hands out only as much as one frame may show
 * and leaves the rest for the next. Mouse and fingers share a single pointer, owned by whichever
 * pressed first until its release or a Reset.
 */
#include "platform/input_queue.h"

#include <algorithm>

namespace lw {

// Smallest id no record uses: with 0 and 2 taken it gives 1. A lifted finger keeps its id until
// its Ended has been handed out.
int InputQueue::FreeTouchId() const {
  for (int id = 0;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

void InputQueue::MouseMoved(float x, float y) {
  x_ = x;
  y_ = y;
}

bool InputQueue::MouseButton(bool down, float x, float y) {
  // A finger that is the pointer already owns it; the mouse waits its turn.
  if (primaryIsFinger_ || down == mouseHeld_) return false;
  mouseHeld_ = down;
  x_ = x;
  y_ = y;
  edges_.push_back({down, x_, y_});
  return true;
}

void InputQueue::FingerDown(std::int64_t device, float x, float y) {
  Finger f;
  f.device = device;
  f.id = FreeTouchId();
  f.x = x;
  f.y = y;
  fingers_.push_back(f);
  if (!primaryIsFinger_ && !mouseHeld_) {
    primaryIsFinger_ = true;
    primaryFinger_ = device;
    x_ = x;
    y_ = y;
    edges_.push_back({true, x, y});
  }
}

bool InputQueue::FingerMoved(std::int64_t device, float x, float y) { return FingerChanged(device, x, y, false); }

bool InputQueue::FingerUp(std::int64_t device, float x, float y) { return FingerChanged(device, x, y, true); }

bool InputQueue::FingerChanged(std::int64_t device, float x, float y, bool up) {
  // Ended records are skipped because a device may reuse its id for a new touch while the old one
  // still waits to be shown.
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.device == device && !f.ended; });
  if (it == fingers_.end()) return false;
  it->x = x;
  it->y = y;
  if (up)
    it->ended = true;
  else
    it->moved = true;
  if (primaryIsFinger_ && primaryFinger_ == device) {
    x_ = x;
    y_ = y;
    if (up) {
      primaryIsFinger_ = false;
      edges_.push_back({false, x_, y_});
    }
  }
  return true;
}

InputState InputQueue::TakeFrame() {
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
    // The edge's own position wins over the latest one: pressed at x 10 and moved to 50 before the
    // frame, the press is still reported at 10.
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
  // A finger lifted before its first frame was shown as Began above, so it stays for one more
  // frame to show Ended.
  std::erase_if(fingers_, [&](const Finger& f) {
    return f.ended && std::any_of(in.touches.begin(), in.touches.end(),
                                  [&](const Touch& t) { return t.id == f.id && t.phase == TouchPhase::Ended; });
  });
  return in;
}

void InputQueue::Reset() {
  keys_.clear();
  pads_.clear();
  edges_.clear();
  // Only a press the game has already seen needs a release; one still queued vanishes with the
  // queue.
  if (held_) edges_.push_back({false, x_, y_});
  fingers_.clear();
  primaryIsFinger_ = false;
  mouseHeld_ = false;
}

}  // namespace lw
