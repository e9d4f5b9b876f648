/*
 * Finds the element under the pointer and turns presses and releases into clicks. Step works in a
 * fixed order of priority: refresh the hover, then a forced press, then a press already taken,
 * then the ordinary press and release. Between frames the hovered and pressed elements are kept as
 * ids, with 0 for none.
 */
#include "platform/ui_events.h"

#include "platform/scene.h"
#include "platform/ui.h"

namespace lw {

namespace {
bool TakesPresses(const GameObject& o) {
  if (o.GetComponent<Button>() || o.GetComponent<Toggle>()) return true;
  const auto* image = o.GetComponent<Image>();
  return image && image->raycastTarget;
}

// Visits a parent before its children and lets each later hit overwrite top, so children win over
// parents and later siblings over earlier ones. A hidden or destroyed object cuts off its whole
// subtree.
void Walk(GameObject& o, const Vec2& point, GameObject*& top) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  if (auto* rect = o.GetComponent<RectTransform>())
    if (TakesPresses(o) && rect->CanvasRect().Contains(point.x, point.y)) top = &o;
  for (GameObject* child : o.children()) Walk(*child, point, top);
}

void Click(GameObject& o) {
  if (auto* button = o.GetComponent<Button>()) button->Click();
  if (auto* toggle = o.GetComponent<Toggle>()) toggle->Click();
}
}  // namespace

GameObject* UiEvents::Handler(GameObject* o) {
  for (; o; o = o->parent())
    if (o->GetComponent<Button>() || o->GetComponent<Toggle>()) return o;
  return nullptr;
}

GameObject* UiEvents::HitTest(Scene& scene, float screenX, float screenY, int screenWidth, int screenHeight) {
  const Vec2 point = CanvasPlacement::For(screenWidth, screenHeight).ToCanvas(screenX, screenY);
  GameObject* top = nullptr;
  // Starts from roots only, since Walk reaches the children itself.
  for (const auto& object : scene.objects())
    if (!object->parent()) Walk(*object, point, top);
  return top;
}

void UiEvents::Step(Scene& scene, const InputState& input) {
  if (input.pointerX != hoverX_ || input.pointerY != hoverY_ || input.pointerDown || input.pointerUp) {
    hoverX_ = input.pointerX;
    hoverY_ = input.pointerY;
    GameObject* under = Handler(HitTest(scene, input.pointerX, input.pointerY, input.screenWidth, input.screenHeight));
    hovered_ = under ? under->id() : 0;
  }
  if (forced_) {
    GameObject* target = forced_;
    // Cleared before the click, so a callback can force another press for the next Step.
    forced_ = nullptr;
    pressed_ = 0;
    Click(*target);
    return;
  }
  if (taken_) {
    pressed_ = 0;
    // The frame of the release still returns here, so lifting a taken press clicks nothing.
    if (!input.pointerHeld || input.pointerUp) taken_ = false;
    return;
  }
  // A press or a release always worked out what lies under the pointer just above.
  if (input.pointerDown) pressed_ = hovered_;
  // A press and release within one frame also click, as pressed_ was set just above.
  if (input.pointerUp && pressed_ != 0) {
    GameObject* handler = Handler(
        HitTest(scene, input.pointerX, input.pointerY, input.screenWidth, input.screenHeight));
    const bool same = handler && handler->id() == pressed_;
    pressed_ = 0;
    if (same) Click(*handler);
  }
}

}  // namespace lw
