#include "backends/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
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

// A clear gap narrower than this is copied with the rest: a second copy would cost more.
constexpr int kWorthAGap = 64;

void FindCover(const std::vector<std::uint8_t>& rgba, int width, int height, TextureCache::Entry& entry) {
  std::vector<bool> column(static_cast<std::size_t>(width), false);
  int top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = &rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
    bool any = false;
    for (int x = 0; x < width; ++x)
      if (row[x * 4 + 3] != 0) {
        column[static_cast<std::size_t>(x)] = true;
        any = true;
      }
    if (any) {
      top = std::min(top, y);
      bottom = y;
    }
  }
  entry.coverRuns = 0;
  if (bottom < 0) return;
  int first = 0, last = width - 1;
  while (!column[static_cast<std::size_t>(first)]) ++first;
  while (!column[static_cast<std::size_t>(last)]) --last;
  // The widest clear gap between them.
  int gapStart = 0, gapWidth = 0;
  for (int x = first; x <= last;) {
    if (column[static_cast<std::size_t>(x)]) {
      ++x;
      continue;
    }
    int end = x;
    while (!column[static_cast<std::size_t>(end)]) ++end;
    if (end - x > gapWidth) {
      gapStart = x;
      gapWidth = end - x;
    }
    x = end;
  }
  entry.coverTop = top;
  entry.coverRows = bottom - top + 1;
  if (gapWidth >= kWorthAGap) {
    entry.coverRuns = 2;
    entry.coverColumns = {first, gapStart - first, gapStart + gapWidth, last + 1 - gapStart - gapWidth};
  } else {
    entry.coverRuns = 1;
    entry.coverColumns = {first, last + 1 - first, 0, 0};
  }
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
    if (!made.flat) FindCover(pixels, sprite.width, sprite.height, made);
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
