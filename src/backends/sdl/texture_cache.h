// The GPU copies of the game's sprites: each sprite's pixels become a texture the first time it
// is drawn (or made ahead of that) and stay until the cache goes; the sprite lets its own pixels go once the texture
// holds them (a capture reads the drawn picture back, never the sprites). Sprites live in the AssetBank for the whole
// session, so a sprite pointer is a stable key. Each sprite also holds its texture, tagged with the cache that made it,
// so a picture finds its textures without a look-up. The cache also remembers the colour and alpha
// modulation last set on each texture, so a tint that has not changed since the texture was last
// drawn is not handed to SDL again (textures are only tinted through the cache).
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lw::sdl {

class TextureCache {
 public:
  // `renderer` is non-owning and must outlive the cache.
  explicit TextureCache(SDL_Renderer* renderer);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // A sprite's texture as the cache holds it, with the modulation last set on it.
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint32_t rgba = 0xffffffffu;  // what SDL gives a new texture: no modulation
    // A sprite of one colour all over (a backdrop), which a software renderer fills rather than
    // copies: `flatRgba` is that colour, R, G, B, A bytes, R highest.
    bool flat = false;
    std::uint32_t flatRgba = 0;
    const Sprite* sprite = nullptr;  // whose texture this is
    // The rows and the runs of columns where the sprite has a pixel that shows (the roadside is
    // clear over the road), which is all a software renderer need copy of it: up to two runs,
    // either side of the widest clear gap; 0 runs: nothing shows; -1: not known, all of it.
    int coverTop = 0, coverRows = 0;
    int coverRuns = -1;
    std::array<int, 4> coverColumns{};  // first column and width of each run
  };

  // Null when the sprite has no pixels or the texture cannot be made (logged once per sprite).
  SDL_Texture* Get(const Sprite& sprite) { return Find(sprite).texture; }
  // The same texture, with its colour and alpha modulation set to `rgba` (R, G, B, A bytes,
  // R highest) if they are not that already. Inline, as is finding a texture the sprite already
  // holds: every sprite of every picture asks.
  SDL_Texture* GetTinted(const Sprite& sprite, std::uint32_t rgba) { return Tinted(Held(sprite), rgba); }
  // The same in two steps, for a picture that finds all of its textures before it draws any: the
  // sprite's entry (its texture made now if need be; the entry stays where it is for the cache's
  // life), then, just before each copy, its texture tinted.
  Entry& Held(const Sprite& sprite) { return Find(sprite); }
  static SDL_Texture* Tinted(Entry& entry, std::uint32_t rgba) {
    if (entry.texture && entry.rgba != rgba) Tint(entry, rgba);
    return entry.texture;
  }
  std::size_t size() const { return textures_.size(); }
  // Whether the sprite's texture (or the failure to make it) is held already.
  bool Holds(const Sprite& sprite) const;

 private:
  Entry& Find(const Sprite& sprite) {
    if (sprite.textureOwner == serial_) return *static_cast<Entry*>(sprite.texture);
    return Make(sprite);
  }
  // The sprite's texture when the sprite does not hold it yet: from the map, or made now.
  Entry& Make(const Sprite& sprite);
  static void Tint(Entry& entry, std::uint32_t rgba);
  Entry& Hold(const Sprite& sprite, Entry& entry) const;
  SDL_Renderer* renderer_;
  // Never reused, so a sprite still tagged by a cache that has gone is never mistaken for ours.
  std::uint64_t serial_;
  // A sprite points at its entry: the map's nodes keep their place as it grows.
  std::unordered_map<const Sprite*, Entry> textures_;
};

}  // namespace lw::sdl
