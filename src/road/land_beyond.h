// The land beyond the road is drawn only while a picture can show it. The road and its roadside
// fill the 9:16 view from side to side and the land lies just off them, so on a screen no wider
// than that every picture would only find all of it off screen. It shows on a wider screen,
// whose world goes on at the sides, and for as long as the camera shakes.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"

namespace lw {

class RunEndEffects;
class SpriteRenderer;

class LandBeyond : public Component {
 public:
  // All non-owning, set by the scene; without the effects no shake is looked for.
  std::vector<SpriteRenderer*> land;
  const RunEndEffects* effects = nullptr;

  // A screen is wider than the view when its width over its height exceeds 9:16.
  static bool Wider(int screenWidth, int screenHeight);

  LandBeyond() { updatesWhilePaused = true; }
  void Awake() override;
  void Update() override { Fit(); }

 private:
  void Fit();
  Subscription resized_;
  bool shown_ = true;
};

}  // namespace lw
