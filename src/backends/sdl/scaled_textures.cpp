/*
 * Keeps stretched copies of textures, keyed by source, serial, source rectangle and drawn size.
 * Get makes a copy on the first request and stamps it with the current picture's number;
 * EndPicture drops those whose stamp is too old and then advances the number, so it has to run
 * once per picture.
 */
#include "backends/sdl/scaled_textures.h"

#include <SDL.h>

#include <functional>

namespace lw::sdl {

namespace {
// Pictures a scaled copy may go undrawn before it is let go: a screen that comes back soon finds
// its copies, a size that changed stops holding memory.
constexpr std::uint64_t kKeepPictures = 120;
}  // namespace

std::size_t ScaledTextures::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>{}(k.source) ^ std::hash<std::uint64_t>{}(k.serial);
  for (int v : {k.from.x, k.from.y, k.from.w, k.from.h, k.width, k.height})
    h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

ScaledTextures::~ScaledTextures() {
  for (auto& [key, scaled] : entries_)
    if (scaled.texture.texture) SDL_DestroyTexture(scaled.texture.texture);
}

TextureCache::Entry* ScaledTextures::Get(TextureCache::Entry& source, std::uint64_t serial, const SDL_Rect* from,
                                         int width, int height) {
  const Key key{source.texture, serial, from ? *from : SDL_Rect{0, 0, 0, 0}, width, height};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // A copy that could not be made is stored too, with a null texture, so the stretch is not
    // tried again at every draw while it is still asked for.
    it = entries_.emplace(key, Scaled{{Make(source, from, width, height)}, 0}).first;
    ++made_;
  }
  it->second.lastPicture = picture_;
  // An unordered_map does not move its elements when it grows, so this pointer holds until
  // EndPicture erases the entry.
  return it->second.texture.texture ? &it->second.texture : nullptr;
}

SDL_Texture* ScaledTextures::Make(TextureCache::Entry& source, const SDL_Rect* from, int width, int height) {
  Uint32 format = 0;
  if (!source.texture || SDL_QueryTexture(source.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scaled) return nullptr;
  // The stretch alone, as SDL makes its own scaled copy: no blending, no tint, the source's filtering.
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  // The source's tint is remembered and put back through Tinted, so that the cache's record and
  // the texture's real modulation stay in step.
  const Uint32 rgba = source.rgba;
  TextureCache::Tinted(source, 0xffffffffu);
  SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
  const bool made = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
                    SDL_RenderCopy(renderer_, source.texture, from, nullptr) == 0;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
  TextureCache::Tinted(source, rgba);
  // The clip belongs to the target in force, so it is restored only after the old target is back.
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  if (!made) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
  return scaled;
}

void ScaledTextures::EndPicture() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A copy last drawn in picture 5 survives the end of picture 125 (a difference of 120) and
    // goes at the end of 126.
    if (picture_ - it->second.lastPicture > kKeepPictures) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++picture_;
}

}  // namespace lw::sdl
