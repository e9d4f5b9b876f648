#include "backends/sdl/texture_cache.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "platform/log.h"
#include "platform/sprite.h"

namespace lw::sdl {

namespace {
std::atomic<std::uint64_t> nextSerial{1};

// Whether every pixel has the same four bytes; most sprites differ within their first row.
bool OneColour(const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() < 4) return false;
  for (std::size_t i = 4; i < rgba.size(); i += 4)
    if (std::memcmp(&rgba[i], rgba.data(), 4) != 0) return false;
  return true;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), serial_(nextSerial++) {}

TextureCache::~TextureCache() {
  for (auto& [sprite, entry] : textures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool TextureCache::Holds(const Sprite& sprite) const {
  return sprite.textureOwner == serial_ || textures_.contains(&sprite);
}

void TextureCache::Tint(Entry& entry, std::uint32_t rgba) {
  const auto byte = [rgba](int shift) { return static_cast<Uint8>((rgba >> shift) & 0xffu); };
  const Uint8 alpha = byte(0);
  if ((entry.rgba | 0xffu) != (rgba | 0xffu)) SDL_SetTextureColorMod(entry.texture, byte(24), byte(16), byte(8));
  if ((entry.rgba & 0xffu) != alpha) SDL_SetTextureAlphaMod(entry.texture, alpha);
  entry.rgba = rgba;
}

TextureCache::Entry& TextureCache::Make(const Sprite& sprite) {
  if (auto it = textures_.find(&sprite); it != textures_.end()) return Hold(sprite, it->second);
  SDL_Texture* texture = nullptr;
  Entry made;
  made.sprite = &sprite;
  const auto& pixels = sprite.Pixels();
  if (!pixels.empty()) {
    made.flat = OneColour(pixels);
    if (made.flat)
      made.flatRgba = static_cast<std::uint32_t>(pixels[0]) << 24 | static_cast<std::uint32_t>(pixels[1]) << 16 |
                      static_cast<std::uint32_t>(pixels[2]) << 8 | pixels[3];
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
      log::Error("Cannot make a texture of the sprite " + sprite.name + ": " + SDL_GetError());
    }
  }
  // A failure is remembered too, so it is logged once and not retried every frame.
  made.texture = texture;
  return Hold(sprite, textures_.emplace(&sprite, made).first->second);
}

TextureCache::Entry& TextureCache::Hold(const Sprite& sprite, Entry& entry) const {
  sprite.textureOwner = serial_;
  sprite.texture = &entry;
  return entry;
}

}  // namespace lw::sdl
