// Small worlds drawn by the real renderer onto a software surface, so the pictures can be read
// back pixel by pixel without a display.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "backends/sdl/renderer.h"
#include "backends/sdl/ttf_library.h"
#include "platform/asset_bank.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// A sprite of one colour (or a frame of `edge` pixels in a second colour around it).
inline Sprite SolidSprite(std::string name, int w, int h, Rgb fill, float ppu = 100.f, int edge = 0,
                          Rgb edgeColour = {}, std::uint8_t alpha = 255) {
  Sprite s;
  s.name = std::move(name);
  s.width = w;
  s.height = h;
  s.pixelsPerUnit = ppu;
  s.paint = [=](std::vector<std::uint8_t>& px) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool onEdge = x < edge || y < edge || x >= w - edge || y >= h - edge;
        const Rgb c = onEdge ? edgeColour : fill;
        std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
        p[0] = static_cast<std::uint8_t>(c.r);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.b);
        p[3] = alpha;
      }
  };
  return s;
}

class DrawnWorld {
 public:
  explicit DrawnWorld(int width = 540, int height = 960) : scene(store, assets) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer = std::make_unique<sdl::Renderer>(sdl_, sdl::FontFile());
  }
  ~DrawnWorld() {
    renderer.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  DrawnWorld(const DrawnWorld&) = delete;
  DrawnWorld& operator=(const DrawnWorld&) = delete;

  // A camera at the world's origin looking at the usual 24 units of height.
  Camera& AddCamera(Rgb background = {10, 20, 30}) {
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color::Rgb255(background.r, background.g, background.b);
    scene.mainCamera = &camera;
    return camera;
  }
  SpriteRenderer& AddSprite(const std::string& name, const Sprite* sprite, Vec3 at, int order = 0) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return r;
  }
  // A UI element centred at canvas point (x, y) with size (w, h).
  GameObject& AddUi(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.f, 0.f};
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {w, h};
    return o;
  }

  void Draw() {
    renderer->Draw(scene);
    SDL_RenderFlush(sdl_);
  }
  Rgb Pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(v, surface_->format, &r, &g, &b);
    return {r, g, b};
  }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

  sdl::TtfLibrary ttf;
  MemoryStore store;
  AssetBank assets;
  Scene scene;
  std::unique_ptr<sdl::Renderer> renderer;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

// Close enough for colours that went through filtering and blending.
inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace lw::testing
