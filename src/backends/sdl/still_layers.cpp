#include "backends/sdl/still_layers.h"

#include <SDL.h>

namespace lw::sdl {

StillLayers::~StillLayers() {
  if (texture_) SDL_DestroyTexture(texture_);
}

std::size_t StillLayers::Plan(std::size_t same) {
  std::size_t use = kept_ > 0 && kept_ <= same ? kept_ : 0;
  // Composing costs a copy of the screen on top of the drawing, so it waits until the same calls
  // came again: what moves every picture is never composed.
  compose_ = same > use && same == lastSame_;
  if (compose_) use = same;
  kept_ = use;
  lastSame_ = same;
  return use;
}

bool StillLayers::BeginComposing(int width, int height) {
  if (!texture_ || width != width_ || height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
    width_ = width;
    height_ = height;
  }
  if (texture_ && SDL_SetRenderTarget(renderer_, texture_) == 0) return true;
  kept_ = 0;
  compose_ = false;
  return false;
}

void StillLayers::EndComposing() { SDL_SetRenderTarget(renderer_, nullptr); }

void StillLayers::Copy(const SDL_Rect& rows) {
  // Straight over what lies there: the texture holds the background too.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture_, &rows, &rows);
}

}  // namespace lw::sdl
