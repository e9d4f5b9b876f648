#include "backends/sdl/texture_cache.h"

#include <SDL.h>

#include <atomic>

#include "platform/log.h"
#include "platform/sprite.h"

namespace lw::sdl {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), serial_(nextSerial++) {}

TextureCache::~TextureCache() {
  for (auto& [sprite, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
  if (sprite.textureOwner == serial_) return static_cast<SDL_Texture*>(sprite.texture);
  if (auto it = textures_.find(&sprite); it != textures_.end()) return Hold(sprite, it->second);
  SDL_Texture* texture = nullptr;
  const auto& pixels = sprite.Pixels();
  if (!pixels.empty()) {
    // The sprite's bytes are R, G, B, A in memory, which is what SDL calls RGBA32 on any host.
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width,
                                sprite.height);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels.data(), sprite.width * 4) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
    if (texture) {
      // Straight alpha, as the sprites are painted.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      // The texture has its own copy; whoever needs the pixels again gets them painted anew.
      sprite.ReleasePixels();
    } else {
      Log::Error("Cannot make a texture of the sprite " + sprite.name + ": " + SDL_GetError());
    }
  }
  // A failure is remembered too, so it is logged once and not retried every frame.
  textures_.emplace(&sprite, texture);
  return Hold(sprite, texture);
}

SDL_Texture* TextureCache::Hold(const Sprite& sprite, SDL_Texture* texture) const {
  sprite.textureOwner = serial_;
  sprite.texture = texture;
  return texture;
}

}  // namespace lw::sdl
