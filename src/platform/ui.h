// The UI widget model: rectangles on a 1080 x 1920 reference canvas (y up, origin at the
// canvas's bottom-left corner), scaled and letterboxed to the screen, with labels, images,
// buttons and toggles. A button or toggle answers only while shown in the hierarchy and
// interactable; its callbacks run in the order they were added.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace lw {

struct Sprite;

inline constexpr float kCanvasWidth = 1080.f;
inline constexpr float kCanvasHeight = 1920.f;

struct Rect {
  float x = 0.f;  // left
  float y = 0.f;  // bottom (canvas) or top (screen), as the producer says
  float w = 0.f;
  float h = 0.f;
  bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// Where the canvas lies on a screen of the given size: centred, scaled to fit, 9:16 kept.
struct CanvasPlacement {
  float scale = 1.f;
  float offsetX = 0.f;
  float offsetY = 0.f;
  static CanvasPlacement For(int screenWidth, int screenHeight);
  // Canvas rectangle (y up) to screen rectangle (y down from the top edge).
  Rect ToScreen(const Rect& canvas) const;
  // Screen point to canvas point.
  Vec2 ToCanvas(float screenX, float screenY) const;
};

class RectTransform : public Component {
 public:
  // Anchoring: anchors are fractions of the parent's rectangle; with equal anchors
  // the element has size `sizeDelta`; the pivot is the point of the element the anchored
  // position places.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.f, 100.f};

  // The element's rectangle on the canvas, through its parents' RectTransforms (the canvas
  // itself when there is none).
  Rect CanvasRect() const;
  // The same, given the canvas rectangle of the nearest RectTransform above (or the canvas).
  Rect CanvasRectIn(const Rect& parent) const;
};

enum class TextAlign { Left, Center, Right };

class Label : public Component {
 public:
  std::string text;
  float fontSize = 48.f;  // canvas units
  Color color{1.f, 1.f, 1.f, 1.f};
  TextAlign align = TextAlign::Center;
};

class Image : public Component {
 public:
  const Sprite* sprite = nullptr;  // non-owning, from the AssetBank; null draws a plain rectangle
  Color color{1.f, 1.f, 1.f, 1.f};
  // Takes pointer presses, so buttons behind it do not get them.
  bool raycastTarget = true;
  bool preserveAspect = false;
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> callback) { onClick.push_back(std::move(callback)); }
  // What a click does: run the callbacks, if the button can answer now.
  bool Click();
  bool CanAnswer() const;
};

class Toggle : public Component {
 public:
  bool interactable = true;
  // Shown while the toggle is on.
  GameObject* graphic = nullptr;
  std::vector<std::function<void(bool)>> onValueChanged;
  void AddListener(std::function<void(bool)> callback) { onValueChanged.push_back(std::move(callback)); }

  bool isOn() const { return isOn_; }
  // Changing the value runs the callbacks, as a player's click would.
  void SetIsOn(bool on);
  bool Click();
  bool CanAnswer() const;
  void Awake() override;

 private:
  bool isOn_ = false;
};

}  // namespace lw
