// Sprites drawn turned, for a software renderer. SDL's software renderer turns a copy through
// surfaces it allocates at every copy (the sprite scaled, then turned); here a turned sprite is
// worked out straight from the sprite's pixels, filtered bilinearly as SDL filters it, into one
// texture kept for the purpose, and copied from it at its own size. The filtering is this file's
// own, so a turned sprite's pixels come out a little other than SDL's (software_shortcuts_test.cpp
// states by how much); nothing else is drawn otherwise.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "backends/sdl/texture_cache.h"
#include "platform/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lw::sdl {

class TurnedSprites {
 public:
  // `renderer` is non-owning and must outlive this object.
  explicit TurnedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
  TurnedSprites(const TurnedSprites&) = delete;
  TurnedSprites& operator=(const TurnedSprites&) = delete;
  ~TurnedSprites();

  // `sprite` stretched over `destination` (screen pixels), turned `angle` degrees clockwise about
  // its centre, tinted `rgba` (R, G, B, A bytes, R highest). False, with nothing drawn, when it
  // cannot be drawn so (the caller then hands it to SDL).
  bool Draw(const Sprite& sprite, const SDL_FRect& destination, float angle, std::uint32_t rgba);
  // Textures made and sprites' pixels taken so far.
  int made() const { return made_; }

 private:
  // The sprite's pixels, kept from the first time it is drawn turned (its own are let go once its
  // texture holds them, and only a few small sprites ever turn).
  const std::vector<std::uint8_t>& PixelsOf(const Sprite& sprite);
  bool Room(int width, int height);

  SDL_Renderer* renderer_;
  std::unordered_map<const Sprite*, std::vector<std::uint8_t>> pixels_;
  TextureCache::Entry turned_;  // the texture the turned pixels go through, with its tint
  int width_ = 0, height_ = 0;
  int made_ = 0;
};

}  // namespace lw::sdl
