#include "road/land_beyond.h"

#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "road/run_end_effects.h"

namespace lw {

bool LandBeyond::Wider(int screenWidth, int screenHeight) {
  // In doubles, where both products of a screen's size are exact.
  return static_cast<double>(screenWidth) * kCanvasHeight > static_cast<double>(screenHeight) * kCanvasWidth;
}

void LandBeyond::Awake() {
  resized_ = scene().screenResized.Listen([this] { Fit(); });
  Fit();
}

void LandBeyond::Fit() {
  const InputState& input = scene().input();
  const bool shown = Wider(input.screenWidth, input.screenHeight) || (effects && effects->shaking());
  if (shown == shown_) return;
  shown_ = shown;
  // Hidden rather than disabled: the scene leaves hidden objects out of what a picture looks at.
  for (SpriteRenderer* tile : land)
    if (tile) tile->gameObject().SetActive(shown);
}

}  // namespace lw
