/*
 * Computes where UI elements lie and runs the callbacks of buttons and toggles. Rectangles are
 * resolved in canvas units from parent to child, and CanvasPlacement converts between those and
 * screen pixels, turning y over on the way. Clicks are checked with CanAnswer first, while SetIsOn
 * changes a toggle whatever its state.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/game_object.h"

namespace lw {

CanvasPlacement CanvasPlacement::For(int screenWidth, int screenHeight) {
  CanvasPlacement p;
  const float w = static_cast<float>(screenWidth);
  const float h = static_cast<float>(screenHeight);
  // The smaller ratio fits both sides: a 1080 x 2400 screen gives min(1, 1.25) = 1, leaving bands
  // of 240 pixels above and below.
  p.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  p.offsetX = (w - kCanvasWidth * p.scale) / 2.f;
  p.offsetY = (h - kCanvasHeight * p.scale) / 2.f;
  return p;
}

Rect CanvasPlacement::ToScreen(const Rect& c) const {
  // The canvas rectangle's upper edge, c.y + c.h, becomes the screen rectangle's y.
  return {offsetX + c.x * scale, offsetY + (kCanvasHeight - (c.y + c.h)) * scale, c.w * scale, c.h * scale};
}

Vec2 CanvasPlacement::ToCanvas(float screenX, float screenY) const {
  return {(screenX - offsetX) / scale, kCanvasHeight - (screenY - offsetY) / scale};
}

Rect RectTransform::CanvasRect() const {
  Rect parent{0.f, 0.f, kCanvasWidth, kCanvasHeight};
  // Objects without a RectTransform are passed over; the nearest one resolves its own ancestors by
  // recursion.
  for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
    if (auto* rt = up->GetComponent<RectTransform>()) {
      parent = rt->CanvasRect();
      break;
    }
  }
  return CanvasRectIn(parent);
}

Rect RectTransform::CanvasRectIn(const Rect& parent) const {
  const float minX = parent.x + anchorMin.x * parent.w;
  const float minY = parent.y + anchorMin.y * parent.h;
  const float maxX = parent.x + anchorMax.x * parent.w;
  const float maxY = parent.y + anchorMax.y * parent.h;
  // With anchors apart, sizeDelta is added to the stretched span: anchors 0 and 1 in a 1080 wide
  // parent with sizeDelta.x = -40 give 1040.
  const float w = (maxX - minX) + sizeDelta.x;
  const float h = (maxY - minY) + sizeDelta.y;
  const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

bool Button::CanAnswer() const { return interactable && gameObject().activeInHierarchy() && !gameObject().destroyed(); }

bool Button::Click() {
  if (!CanAnswer()) return false;
  // Copy: a callback may add listeners to this very button.
  auto callbacks = onClick;
  for (auto& callback : callbacks) callback();
  return true;
}

void Toggle::Awake() {
  if (graphic) graphic->SetActive(isOn_);
}

bool Toggle::CanAnswer() const { return interactable && gameObject().activeInHierarchy() && !gameObject().destroyed(); }

void Toggle::SetIsOn(bool on) {
  // Setting the current value runs no callbacks, so a callback that sets the same value again does
  // not recurse.
  if (on == isOn_) return;
  isOn_ = on;
  if (graphic) graphic->SetActive(on);
  auto callbacks = onValueChanged;
  for (auto& callback : callbacks) callback(on);
}

bool Toggle::Click() {
  if (!CanAnswer()) return false;
  SetIsOn(!isOn_);
  return true;
}

}  // namespace lw
