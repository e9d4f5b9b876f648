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

  // The top-most shown element that takes presses under a screen point, or null.
  static GameObject* HitTest(Scene& scene, float screenX, float screenY, int screenWidth, int screenHeight);
  // The button or toggle that answers a press on `element`: its own, or its nearest parent's;
  // null when none does (a popup's card, a backdrop).
  static GameObject* Handler(GameObject* element);

 private:
  std::uint64_t pressed_ = 0;  // id of the object the current press landed on
  GameObject* forced_ = nullptr;
};

}  // namespace lw
