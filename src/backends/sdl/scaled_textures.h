// Sprites drawn at another size than their own, kept scaled for a software renderer. SDL's
// software renderer scales a blended or tinted copy through a new surface of the drawn size,
// allocated, filled and freed at every copy; these copies are scaled once, by the same stretch
// into a texture of that size, and then copied at their own size, which gives the same pixels. A
// copy not drawn for a while is let go, as a text is.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>

#include "backends/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lw::sdl {

class ScaledTextures {
 public:
  // `renderer` is non-owning and must outlive the cache.
  explicit ScaledTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ScaledTextures(const ScaledTextures&) = delete;
  ScaledTextures& operator=(const ScaledTextures&) = delete;
  ~ScaledTextures();

  // `source`'s pixels `from` (all of them when null) at `width` x `height`, with the cache's record
  // of the modulation last set on it; null when it cannot be made. `serial` tells apart textures
  // that came at one address in turn (a text's; a sprite's texture stays, 0). Making one draws into a texture
  // of its own and comes back to the render target as it was, with its clip.
  TextureCache::Entry* Get(TextureCache::Entry& source, std::uint64_t serial, const SDL_Rect* from, int width,
                           int height);
  // Once per picture: lets go of copies not drawn in the last few pictures.
  void EndPicture();
  std::size_t size() const { return entries_.size(); }
  // Scaled copies made so far.
  int made() const { return made_; }

 private:
  struct Key {
    const SDL_Texture* source;
    std::uint64_t serial;
    SDL_Rect from;  // {0, 0, 0, 0}: all of it
    int width, height;
    bool operator==(const Key& k) const {
      return source == k.source && serial == k.serial && from.x == k.from.x && from.y == k.from.y &&
             from.w == k.from.w && from.h == k.from.h && width == k.width && height == k.height;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Scaled {
    TextureCache::Entry texture;
    std::uint64_t lastPicture = 0;
  };
  SDL_Texture* Make(TextureCache::Entry& source, const SDL_Rect* from, int width, int height);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Scaled, KeyHash> entries_;
  std::uint64_t picture_ = 1;
  int made_ = 0;
};

}  // namespace lw::sdl
