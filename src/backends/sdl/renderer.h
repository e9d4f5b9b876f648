// Draws the scene's picture with an SDL_Renderer: the world through the scene's main camera,
// then the UI on the canvas, letterboxed to 9:16 on a screen of any size (see draw_list.h for the
// fixed order). It does not present: the window presents, a capture reads the pixels first.
#pragma once

#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/draw_list.h"
#include "backends/sdl/scaled_textures.h"
#include "backends/sdl/still_layers.h"
#include "backends/sdl/text_cache.h"
#include "backends/sdl/texture_cache.h"
#include "backends/sdl/turned_sprites.h"

struct SDL_Renderer;

namespace lw {
class Scene;
}

namespace lw::sdl {

struct DrawStats {
  int worldItems = 0;
  int uiItems = 0;
  int copies = 0;  // texture copies and filled shapes of the picture
  int still = 0;   // ... of which the kept still layers gave (software only)
};

// What a software renderer does that SDL would otherwise do again at every copy (each to the
// same pixels): sprites of one colour filled, scaled sprites copied from copies kept at their drawn
// size, and the layers at the back that stayed as they were copied from one texture (still_layers.h);
// and turned particles worked out without SDL's surfaces, to nearly the same pixels (turned_sprites.h).
enum class SoftwareShortcuts { On, Off };

class Renderer {
 public:
  // `renderer` is non-owning and must outlive this object; TTF must be initialised. The shortcuts
  // apply to a software renderer only; Off draws call by call, as a GPU is given the picture.
  Renderer(SDL_Renderer* renderer, std::string fontFile, SoftwareShortcuts shortcuts = SoftwareShortcuts::On);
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
  const ScaledTextures& scaled() const { return scaled_; }
  const TurnedSprites& turned() const { return turned_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  // Reads the world's items from the scene and works each out as it comes (see WorldCopy).
  void PlaceWorld(const Scene& scene, int screenWidth, int screenHeight);
  // `view`: the 9:16 view in whole screen pixels, outside which no UI is drawn.
  void PlaceUi(int screenWidth, int screenHeight, const Rect& view);
  // `index`: the item's place in this picture's UI.
  void PlaceImage(std::size_t index, const UiItem& item, const Rect& screen, float canvasScale);
  void PlaceLabel(const UiItem& item, const Rect& screen, float canvasScale);
  // The picture's calls from `from` to `to`, counting the world's first and then the UI's, each
  // part under its clip; gives how many were drawn.
  int Issue(std::size_t from, std::size_t to, const SDL_Rect& worldClip, const SDL_Rect& viewClip);
  // A sprite's texture (its pixels `source`, all when null) onto `destination`, tinted `rgba`,
  // taking the shortcuts where they apply; `clip` is the clip in force. A text's too, as an entry
  // of its own with its `serial`.
  void CopySprite(TextureCache::Entry& entry, const SDL_Rect* source, const SDL_FRect& destination, std::uint32_t rgba,
                  const SDL_Rect& clip, std::uint64_t serial = 0);
  // `rgba`: R, G, B, A bytes, R highest. False when there is nothing to fill.
  bool FillBox(Vec2 centre, float w, float h, float angleClockwise, std::uint32_t rgba);

  // A world item that meets the screen, all worked out but the call into SDL.
  struct WorldCopy {
    TextureCache::Entry* entry;  // null: a box, whose destination holds its centre and size
    SDL_FRect destination;       // screen pixels
    std::uint32_t rgba;          // the tint's bytes, or a box's colour
    float angle;                 // degrees clockwise, as SDL turns
    bool particle;               // turned by the shortcuts rather than by SDL (turned_sprites.h)
  };
  // A UI call worked out the same way.
  struct UiCopy {
    enum class Kind : std::uint32_t { Sprite, Text, Box };
    TextureCache::Entry* entry = nullptr;  // a sprite's
    SDL_Texture* text = nullptr;           // a text's
    std::uint64_t serial = 0;              // ... which its texture is (an address is used again)
    SDL_Rect source{};                     // the sprite's pixels; all when w is 0
    SDL_FRect destination{};               // screen pixels
    std::uint32_t rgba = 0;                // the tint's bytes, or a box's colour
    Kind kind = Kind::Sprite;
  };
  // Whether two calls draw the same, told by their bits: equal floats of other bits (0 and -0)
  // are only taken for a change.
  static bool Same(const WorldCopy& a, const WorldCopy& b);
  static bool Same(const UiCopy& a, const UiCopy& b);
  // The screen a picture is drawn on, compared as the calls are.
  struct Screen {
    int width, height;
    SDL_Rect worldClip, viewClip;
    std::uint32_t background;
    bool operator==(const Screen& o) const {
      return width == o.width && height == o.height && SameRect(worldClip, o.worldClip) &&
             SameRect(viewClip, o.viewClip) && background == o.background;
    }
  };
  static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  }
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
  bool shortcuts_;  // a software renderer with its shortcuts on
  int screenWidth_ = 0, screenHeight_ = 0;
  TextureCache textures_;
  TextCache texts_;
  ScaledTextures scaled_;
  TurnedSprites turned_;
  std::unique_ptr<StillLayers> still_;  // with the shortcuts only
  DrawList list_;
  std::vector<WorldCopy> copies_;  // this picture's, kept for their storage
  std::vector<UiCopy> ui_;
  std::vector<Slices> slices_;  // by place in the UI, as the last picture drew them
  // The last picture's, which the still layers compare with.
  Screen lastScreen_{};
  std::vector<WorldCopy> lastCopies_;
  std::vector<UiCopy> lastUi_;
  int stillCopies_ = 0;  // of the kept layers, as they were drawn
  DrawStats stats_;
};

}  // namespace lw::sdl
