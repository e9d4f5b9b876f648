/*
 * Collects the active buttons first and derives each position from the index in that list, so a
 * hidden one takes no slot.
 */
#include "screens/button_rows.h"

#include "platform/game_object.h"
#include "platform/ui.h"

namespace lw {

void ButtonRows::Layout() {
  std::vector<RectTransform*> shown;
  for (GameObject* button : buttons)
    if (button && button->activeSelf())
      if (auto* rect = button->GetComponent<RectTransform>()) shown.push_back(rect);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // With three shown, index 2 is even and last, so it gets x = 0 in row 1.
    const bool alone = i % 2 == 0 && i + 1 == shown.size();
    const float x = alone ? 0.f : (i % 2 == 0 ? -columnX : columnX);
    const std::size_t row = i / 2;  // two buttons a row
    shown[i]->anchoredPosition = {x, firstRowY - rowStep * static_cast<float>(row)};
  }
}

}  // namespace lw
