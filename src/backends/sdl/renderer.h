// Draws the scene's picture with an SDL_Renderer: the world through the scene's main camera,
// then the UI on the canvas, letterboxed to 9:16 on a screen of any size (see draw_list.h for the
// fixed order). It does not present: the window presents, a capture reads the pixels first.
#pragma once

#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/draw_list.h"
#include "backends/sdl/text_cache.h"
#include "backends/sdl/texture_cache.h"

struct SDL_Renderer;

namespace lw {
class Scene;
}

namespace lw::sdl {

struct DrawStats {
  int worldItems = 0;
  int uiItems = 0;
  int copies = 0;  // texture copies and filled shapes handed to SDL
};

class Renderer {
 public:
  // `renderer` is non-owning and must outlive this object; TTF must be initialised.
  Renderer(SDL_Renderer* renderer, std::string fontFile);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the whole picture onto the renderer's output (the window, or a surface).
  void Draw(const Scene& scene);

  // Makes ahead, between pictures, what a later picture will draw, so that no one picture pays
  // for a whole new screen. The texture of a sprite already painted: true once it is held; a
  // sprite not painted yet is left alone (false), as painting it here is what this avoids.
  bool Prepare(const Sprite& sprite);
  // The font for a label of that size (canvas units) on the current screen.
  void PrepareFont(float fontSize);

  const DrawStats& stats() const { return stats_; }
  const TextCache& texts() const { return texts_; }
  const TextureCache& textures() const { return textures_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  // Reads the world's items from the scene and works each out as it comes (see WorldCopy).
  void PlaceWorld(const Scene& scene, int screenWidth, int screenHeight);
  void DrawWorld();
  // `view`: the 9:16 view in whole screen pixels, outside which no UI is drawn.
  void DrawUi(int screenWidth, int screenHeight, const Rect& view);
  // `index`: the item's place in this picture's UI.
  void DrawImage(std::size_t index, const UiItem& item, const Rect& screen, float canvasScale);
  void DrawLabel(const UiItem& item, const Rect& screen, float canvasScale);
  // `rgba`: R, G, B, A bytes, R highest.
  void FillBox(Vec2 centre, float w, float h, float angleClockwise, std::uint32_t rgba);

  // A world item that meets the screen, all worked out but the call into SDL.
  struct WorldCopy {
    TextureCache::Entry* entry;  // null: a box, whose destination holds its centre and size
    SDL_FRect destination;       // screen pixels
    std::uint32_t rgba;          // the tint's bytes, or a box's colour
    float angle;                 // degrees clockwise, as SDL turns
  };
  struct Placing;
  // A nine-sliced image's pieces as SDL takes them, kept for the next picture: the UI mostly
  // stays where it is, and cutting a box again costs more than copying its pieces. A sprite's
  // measures are fixed once it is made, as its texture is.
  struct Slices {
    const Sprite* sprite = nullptr;
    std::array<float, 5> cut{};  // the box (x, y, w, h) and the corners' scale
    int count = 0;
    std::array<SDL_Rect, 9> source;
    std::array<SDL_FRect, 9> destination;
  };
  const Slices& SlicesOf(std::size_t index, const Sprite& sprite, const Rect& screen, float cornerScale);
  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  DrawList list_;
  std::vector<WorldCopy> copies_;  // this picture's, kept for their storage
  std::vector<Slices> slices_;     // by place in the UI, as the last picture drew them
  DrawStats stats_;
};

}  // namespace lw::sdl
