/*
 * Makes the objects, UI elements and sounds that the build parts ask for. Every UI maker goes
 * through Ui, which creates the object and fills in its RectTransform; MakeImage and MakeLabel add
 * one component to it, and buttons and toggles are put together from these pieces. Icons, captions
 * and checks inside them have empty names and are not listed. Their sizes are fractions of the
 * element's height, worked out once here, so they do not follow a later change of the rect.
 */
#include "scene/scene_builder.h"

#include "platform/log.h"

namespace lw {

SceneBuilder::SceneBuilder(Scene& s, const SceneOptions& o) : scene(s), options(o) {}

const Sprite* SceneBuilder::SpriteNamed(const std::string& name) const {
  // An empty name means no picture is wanted, so it yields null without the error that a misspelt
  // name logs.
  if (name.empty()) return nullptr;
  const Sprite* sprite = scene.assets().FindSprite(name);
  if (!sprite) log::Error("Scene: no sprite named " + name);
  return sprite;
}

const AudioClip* SceneBuilder::ClipNamed(const std::string& name) const {
  const AudioClip* clip = scene.assets().FindClip(name);
  if (!clip) log::Error("Scene: no sound named " + name);
  return clip;
}

const AudioClip* SceneBuilder::ClipAs(const std::string& field, const std::string& asset) {
  // The field name is the key: a second call with the same field returns the first clip, even if
  // it names another asset.
  if (const AudioClip* existing = scene.localAssets().FindClip(field)) return existing;
  const AudioClip* source = ClipNamed(asset);
  if (!source) return nullptr;
  // The copy is renamed, not the source, so the shared clip keeps its own name and can serve
  // several fields.
  AudioClip alias = *source;
  alias.name = field;
  return &scene.localAssets().AddClip(std::move(alias));
}

AudioSource& SceneBuilder::MakeSource(const std::string& objectName, const std::string& field, GameObject* parent) {
  auto& source = Object(objectName, parent).AddComponent<AudioSource>();
  source.label = field;
  return source;
}

GameObject& SceneBuilder::Object(const std::string& name, GameObject* parent) {
  return scene.CreateObject(name, parent);
}

GameObject& SceneBuilder::Ui(const std::string& name, GameObject* parent, const UiRect& rect) {
  // A null parent means the canvas here, whereas Object passes null straight on; the canvas must
  // therefore be set before the first element that relies on it.
  GameObject& o = scene.CreateObject(name, parent ? parent : canvas);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rect.anchorMin;
  rt.anchorMax = rect.anchorMax;
  rt.anchoredPosition = rect.position;
  rt.sizeDelta = rect.size;
  rt.pivot = rect.pivot;
  return o;
}

Image& SceneBuilder::MakeImage(const std::string& name, GameObject* parent, const UiRect& rect,
                               const std::string& sprite, Color color) {
  auto& image = Ui(name, parent, rect).AddComponent<Image>();
  image.sprite = SpriteNamed(sprite);
  image.color = color;
  return image;
}

Label& SceneBuilder::MakeLabel(const std::string& name, GameObject* parent, const UiRect& rect, const std::string& text,
                               float fontSize, Color color, TextAlign align) {
  auto& label = Ui(name, parent, rect).AddComponent<Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.align = align;
  return label;
}

Image& SceneBuilder::Decoration(GameObject* parent, const UiRect& rect, const std::string& sprite, Color color) {
  Image& image = MakeImage("", parent, rect, sprite, color);
  image.raycastTarget = false;
  image.gameObject().listed = false;
  return image;
}

Label& SceneBuilder::Text(GameObject* parent, const UiRect& rect, const std::string& text, float fontSize, Color color,
                          TextAlign align) {
  Label& label = MakeLabel("", parent, rect, text, fontSize, color, align);
  label.gameObject().listed = false;
  return label;
}

Button& SceneBuilder::MakeButton(const std::string& name, GameObject* parent, const UiRect& rect,
                                 std::function<void()> onClick, const std::string& caption, const std::string& icon,
                                 Color color) {
  GameObject& o = Ui(name, parent, rect);
  auto& background = o.AddComponent<Image>();
  background.sprite = SpriteNamed("ui/button");
  background.color = color;
  auto& button = o.AddComponent<Button>();
  if (onClick) button.AddListener(std::move(onClick));
  // With stretched anchors size.y is a difference from the parent's height and may be zero or
  // negative; the icon and caption are then scaled as for a height of 120.
  const float h = rect.size.y > 0 ? rect.size.y : 120.f;
  if (!icon.empty()) {
    const float side = h * 0.62f;
    // Alone, the icon sits in the middle. Beside a caption its centre is 0.55 h from the left
    // edge, so it spans 0.24 h to 0.86 h, where the caption's share begins.
    UiRect iconRect = caption.empty() ? UiRect::Centered(0, 0, side, side)
                                      : UiRect{{0.f, 0.5f}, {0.f, 0.5f}, {h * 0.55f, 0.f}, {side, side}};
    auto& img = MakeImage("", &o, iconRect, icon);
    img.raycastTarget = false;
    img.gameObject().listed = false;
  }
  if (!caption.empty()) {
    UiRect textRect = UiRect::Fill(8.f);
    if (!icon.empty()) {
      // The caption takes what the icon leaves: from just right of it to a margin at the edge.
      const float left = h * 0.86f + 8.f;
      const float right = 14.f;
      // The size is relative to the button and the shift is half the difference of the margins.
      // For h = 100 and a width of 400, left is 94, the shift 40 and the width 400 - 108 = 292, so
      // the caption runs from 94 to 386.
      textRect = {{0.f, 0.f}, {1.f, 1.f}, {(left - right) / 2.f, 0.f}, {-(left + right), -16.f}};
    }
    auto& label = MakeLabel("", &o, textRect, caption, h * 0.36f);
    label.gameObject().listed = false;
  }
  return button;
}

Toggle& SceneBuilder::MakeToggle(const std::string& name, GameObject* parent, const UiRect& rect,
                                 std::function<void(bool)> onChange, const std::string& caption) {
  GameObject& o = Ui(name, parent, rect);
  auto& toggle = o.AddComponent<Toggle>();
  // Box, check and caption all scale from this height, with no fallback as in MakeButton, so the
  // rect needs a fixed, positive height.
  const float h = rect.size.y;
  auto& box = MakeImage("", &o, {{0.f, 0.5f}, {0.f, 0.5f}, {h / 2, 0.f}, {h * 0.8f, h * 0.8f}}, "ui/button",
                        {0.25f, 0.27f, 0.33f, 1.f});
  box.gameObject().listed = false;
  auto& check = MakeImage("", &box.gameObject(), UiRect::Fill(h * 0.12f), "icon/check", {0.35f, 0.9f, 0.45f, 1.f});
  check.raycastTarget = false;
  check.gameObject().listed = false;
  toggle.graphic = &check.gameObject();
  if (!caption.empty()) {
    // Shifting by 0.55 h and narrowing by 1.1 h moves only the left edge: for h = 100 the text
    // starts at 110, clear of the box that ends at 90, and reaches the right edge.
    auto& label = MakeLabel("", &o, {{0.f, 0.f}, {1.f, 1.f}, {h * 0.55f, 0.f}, {-h * 1.1f, 0.f}}, caption, h * 0.42f,
                            {}, TextAlign::Left);
    label.gameObject().listed = false;
  }
  if (onChange) toggle.AddListener(std::move(onChange));
  return toggle;
}

}  // namespace lw
