#include "backends/sdl/turned_sprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace lw::sdl {

TurnedSprites::~TurnedSprites() {
  if (turned_.texture) SDL_DestroyTexture(turned_.texture);
}

const std::vector<std::uint8_t>& TurnedSprites::PixelsOf(const Sprite& sprite) {
  auto it = pixels_.find(&sprite);
  if (it != pixels_.end()) return it->second;
  // Painted again if its texture took them: painting is deterministic, so these are the same.
  const bool had = sprite.Painted();
  ++made_;
  it = pixels_.emplace(&sprite, sprite.Pixels()).first;
  if (!had) sprite.ReleasePixels();
  return it->second;
}

bool TurnedSprites::Room(int width, int height) {
  if (turned_.texture && width <= width_ && height <= height_) return true;
  if (turned_.texture) SDL_DestroyTexture(turned_.texture);
  // Room for the exhaust's puffs from the start, and twice as much whenever it runs out, so that
  // the texture is seldom made again.
  width_ = std::max({width, 2 * width_, 128});
  height_ = std::max({height, 2 * height_, 128});
  ++made_;
  // The format SDL turns in, so that the copy onto the screen goes through the same blending.
  turned_ = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_)};
  if (!turned_.texture) return false;
  SDL_SetTextureBlendMode(turned_.texture, SDL_BLENDMODE_BLEND);
  return true;
}

bool TurnedSprites::Draw(const Sprite& sprite, const SDL_FRect& destination, float angle, std::uint32_t rgba) {
  const float w = destination.w, h = destination.h;
  if (!(w > 0.f && h > 0.f && std::isfinite(angle)) || sprite.width <= 0 || sprite.height <= 0) return false;
  const float radians = angle * 3.14159265358979f / 180.f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  const float cx = destination.x + w / 2.f, cy = destination.y + h / 2.f;
  const float reachX = (std::abs(w * cs) + std::abs(h * sn)) / 2.f;
  const float reachY = (std::abs(w * sn) + std::abs(h * cs)) / 2.f;
  const int x0 = static_cast<int>(std::floor(cx - reachX)), y0 = static_cast<int>(std::floor(cy - reachY));
  const int boxW = static_cast<int>(std::ceil(cx + reachX)) - x0, boxH = static_cast<int>(std::ceil(cy + reachY)) - y0;
  if (boxW <= 0 || boxH <= 0 || boxW > 4096 || boxH > 4096 || !Room(boxW, boxH)) return false;
  const std::vector<std::uint8_t>& px = PixelsOf(sprite);
  const int sw = sprite.width, sh = sprite.height;
  if (px.size() != static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4) return false;

  // Locking waits for the copies already asked of the texture, so it can be filled again.
  const SDL_Rect box{0, 0, boxW, boxH};
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(turned_.texture, &box, &out, &pitch) != 0) return false;
  // From a screen pixel's centre back into the sprite: unturned, then into its pixels, whose
  // centres lie half a pixel in.
  const float toSourceX = static_cast<float>(sw) / w, toSourceY = static_cast<float>(sh) / h;
  for (int y = 0; y < boxH; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch);
    const float dy = static_cast<float>(y0 + y) + 0.5f - cy;
    for (int x = 0; x < boxW; ++x) {
      const float dx = static_cast<float>(x0 + x) + 0.5f - cx;
      const float u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
      const float sx = (u + w / 2.f) * toSourceX - 0.5f, sy = (v + h / 2.f) * toSourceY - 0.5f;
      const float fx = std::floor(sx), fy = std::floor(sy);
      const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
      const float ax = sx - fx, ay = sy - fy;
      // Bilinear over the four pixels around, with alpha weighing each colour (so a transparent
      // neighbour does not darken an edge); outside the sprite is transparent.
      float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
      for (int k = 0; k < 4; ++k) {
        const int px0 = ix + (k & 1), py0 = iy + (k >> 1);
        if (px0 < 0 || py0 < 0 || px0 >= sw || py0 >= sh) continue;
        const float weight = ((k & 1) ? ax : 1.f - ax) * ((k >> 1) ? ay : 1.f - ay);
        const std::uint8_t* p =
            &px[(static_cast<std::size_t>(py0) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(px0)) * 4];
        const float wa = weight * p[3];
        r += wa * p[0];
        g += wa * p[1];
        b += wa * p[2];
        a += wa;
      }
      if (a <= 0.f) {
        row[x] = 0;
        continue;
      }
      const auto byte = [](float c) { return static_cast<std::uint32_t>(std::clamp(c + 0.5f, 0.f, 255.f)); };
      row[x] = byte(a) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
    }
  }
  SDL_UnlockTexture(turned_.texture);
  const SDL_Rect onScreen{x0, y0, boxW, boxH};
  SDL_RenderCopy(renderer_, TextureCache::Tinted(turned_, rgba), &box, &onScreen);
  return true;
}

}  // namespace lw::sdl
