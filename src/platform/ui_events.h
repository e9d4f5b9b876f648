// Turns the pointer of a frame into button and toggle presses, the way a player's finger or
// mouse works them: a press lands on the top-most element under the pointer that takes presses
// (a shown Image with raycastTarget, a Button or a Toggle), and a click is a release over the same
// button or toggle that the press landed on. Runs after the frame's Updates.
#pragma once

#include <cstdint>

namespace lw {

class Scene;
class GameObject;
struct InputState;

class UiEvents {
 public:
  // `forced`: a press that must land on this object whatever lies on top (the console's
  // `press`); null for real pointers.
  void Step(Scene& scene, const InputState& input);
  void ForceNextPress(GameObject* target) { forced_ = target; }
  // The object the next Step's press is forced onto, or null (replays record it).
  GameObject* forcedPress() const { return forced_; }
  // The press going on (or going down in this frame) has been used up by whoever calls this
  // during the frame's Updates, as a backdrop that closes its popup does: it lands on nothing, so
  // what the popup covered does not also answer it. Cleared once the pointer is lifted.
  void TakePress() { taken_ = true; }

  // For the look of the buttons: the id of the button or toggle under the pointer (0 for none),
  // and of the one a press that is still held landed on. They never change what a press does.
  std::uint64_t hovered() const { return hovered_; }
  std::uint64_t held() const { return pressed_; }

  // The top-most shown element that takes presses under a screen point, or null.
  static GameObject* HitTest(Scene& scene, float screenX, float screenY, int screenWidth, int screenHeight);
  // The button or toggle that answers a press on `element`: its own, or its nearest parent's;
  // null when none does (a popup's card, a backdrop).
  static GameObject* Handler(GameObject* element);

 private:
  std::uint64_t pressed_ = 0;  // id of the object the current press landed on
  std::uint64_t hovered_ = 0;
  // Where the pointer was when the hover was last worked out; it is worked out again only when
  // the pointer moves or presses, so a still pointer costs no walk over the UI.
  float hoverX_ = -1.f, hoverY_ = -1.f;
  GameObject* forced_ = nullptr;
  bool taken_ = false;
};

}  // namespace lw
