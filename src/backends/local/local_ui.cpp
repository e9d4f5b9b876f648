/*
 * Builds overlay screens from a few nested makers: each visible part starts as an Element placed
 * under its parent, then gets its component and looks. The returned references point at what was
 * added to the scene's objects, so callers can change them later, as with a label's text. Only
 * OverlayRoot hides what it makes, so parts put below it appear when it is activated.
 */
#include "backends/local/local_ui.h"

namespace lw::local {

GameObject& OverlayRoot(Scene& scene, const std::string& name) {
  GameObject& root = scene.CreateObject(name, scene.FindAny("Canvas"));
  auto& rect = root.AddComponent<RectTransform>();
  // Anchors on opposite corners with no added size make the root stretch with its parent.
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.sizeDelta = {0.f, 0.f};
  root.SetActive(false);
  return root;
}

GameObject& Element(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h) {
  GameObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchoredPosition = {x, y};
  rect.sizeDelta = {w, h};
  // Unnamed parts (captions, decorations) stay out of the console's list of objects.
  if (name.empty()) o.listed = false;
  return o;
}

Image& Panel(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h,
             const std::string& sprite, Color color) {
  auto& image = Element(scene, name, parent, x, y, w, h).AddComponent<Image>();
  image.sprite = scene.assets().FindSprite(sprite);
  image.color = color;
  return image;
}

Label& Text(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h,
            const std::string& text, float fontSize, Color color, TextAlign align) {
  auto& label = Element(scene, name, parent, x, y, w, h).AddComponent<Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.align = align;
  return label;
}

Button& PushButton(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h,
                   const std::string& caption, std::function<void()> onClick, Color color) {
  GameObject& o = Element(scene, name, parent, x, y, w, h);
  auto& background = o.AddComponent<Image>();
  background.sprite = scene.assets().FindSprite("ui/button");
  background.color = color;
  auto& button = o.AddComponent<Button>();
  // An empty function is not added, since calling one would throw.
  if (onClick) button.AddListener(std::move(onClick));
  // The caption is an unnamed child inset by 8 units a side: a button 100 high gets a label 84
  // high in size 38.
  Text(scene, "", o, 0.f, 0.f, w - 16.f, h - 16.f, caption, h * 0.38f);
  return button;
}

}  // namespace lw::local
