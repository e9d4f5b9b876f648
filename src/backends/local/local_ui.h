// Small makers for the screens the offline services draw over the game (the advert placeholder,
// the games service's screens, the review dialog, the share note). They hang below the scene's
// "Canvas" as its last children, so that they are drawn over everything and take the presses
// meant for what lies below.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace lw::local {

// The root of one overlay: a full-canvas element, hidden until the service shows it.
GameObject& OverlayRoot(Scene& scene, const std::string& name);
// An element centred at (x, y) from its parent's centre.
GameObject& Element(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h);
Image& Panel(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h,
             const std::string& sprite, Color color);
Label& Text(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h,
            const std::string& text, float fontSize, Color color = {}, TextAlign align = TextAlign::Center);
Button& PushButton(Scene& scene, const std::string& name, GameObject& parent, float x, float y, float w, float h,
                   const std::string& caption, std::function<void()> onClick, Color color = {0.18f, 0.62f, 0.95f, 1.f});

}  // namespace lw::local
