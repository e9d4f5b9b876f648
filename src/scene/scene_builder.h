// The toolbox of the scene assembly: the objects every part of the scene hangs from, and small
// makers for UI elements. Only scene/ uses it; it is the one place that knows how the scene is
// wired.
//
// Naming: an object a component field refers to is named "Class.field" ("InGameUI.score"); a
// list element adds its index ("Garage.ownedPackMarks[0]"); any other button is named after the
// operation it calls ("RestartButton.OnClickRestartButton"), a second one adding "#2".
#pragma once

#include <functional>
#include <string>

#include "platform/asset_bank.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/scene_options.h"

namespace lw {

// A UI element's placement, in canvas units (1080 x 1920, y up): anchors, size and pivot as a
// RectTransform takes them.
struct UiRect {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 position;
  Vec2 size{100.f, 100.f};
  Vec2 pivot{0.5f, 0.5f};
  // A fixed-size element centred at `position` from the parent's centre.
  static UiRect Centered(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}}; }
  // Fills the parent, inset by `margin` on every side.
  static UiRect Fill(float margin = 0.f) { return {{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-2 * margin, -2 * margin}}; }
};

class SceneBuilder {
 public:
  SceneBuilder(Scene& scene, const SceneOptions& options);

  Scene& scene;
  const SceneOptions& options;
  // The object with the registry and the nine managers.
  GameObject* registry = nullptr;
  // The root of all UI, covering the canvas.
  GameObject* canvas = nullptr;

  // Assets by name; a missing one is logged once and yields null (drawn as a plain box).
  const Sprite* SpriteNamed(const std::string& name) const;
  const AudioClip* ClipNamed(const std::string& name) const;
  // The clip `asset` under the name of the field that holds it ("uiClick"), so that what is
  // played reads as the scene wires it.
  const AudioClip* ClipAs(const std::string& field, const std::string& asset);
  // An audio source on a child of `parent` named "Class.field", labelled `field`.
  AudioSource& MakeSource(const std::string& objectName, const std::string& field, GameObject* parent);

  GameObject& Object(const std::string& name, GameObject* parent = nullptr);
  GameObject& Ui(const std::string& name, GameObject* parent, const UiRect& rect);
  Image& MakeImage(const std::string& name, GameObject* parent, const UiRect& rect, const std::string& sprite,
                   Color color = {});
  Label& MakeLabel(const std::string& name, GameObject* parent, const UiRect& rect, const std::string& text,
                   float fontSize = 48.f, Color color = {}, TextAlign align = TextAlign::Center);
  // An image that only decorates: it never takes presses and is not listed in the dump.
  Image& Decoration(GameObject* parent, const UiRect& rect, const std::string& sprite, Color color = {});
  // A caption that is not listed in the dump.
  Label& Text(GameObject* parent, const UiRect& rect, const std::string& text, float fontSize, Color color = {},
              TextAlign align = TextAlign::Center);
  // A button with a background sprite, an optional icon and an optional caption.
  Button& MakeButton(const std::string& name, GameObject* parent, const UiRect& rect, std::function<void()> onClick,
                     const std::string& caption = "", const std::string& icon = "",
                     Color color = {0.18f, 0.62f, 0.95f, 1.f});
  Toggle& MakeToggle(const std::string& name, GameObject* parent, const UiRect& rect,
                     std::function<void(bool)> onChange, const std::string& caption = "");
};

}  // namespace lw
