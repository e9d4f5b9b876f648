// The back of a picture that stays as it was, kept by a software renderer. SDL's software
// renderer blends every layer of every picture on the CPU, the full-screen road and roadside too;
// when a picture's first calls are the same as the last pictures', the picture as far as those
// calls go is composed once into a texture of the screen's size and format, and each later picture
// copies those rows in one go, which leaves the same pixels. A GPU blends for nothing, so only a
// software renderer keeps them.
#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <algorithm>
#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace lw::sdl {

// How many first items of `now` are those of `before`, as `same` tells.
template <class T, class Same>
std::size_t SamePrefix(const std::vector<T>& now, const std::vector<T>& before, Same same) {
  const std::size_t n = std::min(now.size(), before.size());
  std::size_t i = 0;
  while (i < n && same(now[i], before[i])) ++i;
  return i;
}

class StillLayers {
 public:
  // `renderer` is non-owning and must outlive this object; `format` is its screen's pixel format.
  StillLayers(SDL_Renderer* renderer, Uint32 format) : renderer_(renderer), format_(format) {}
  StillLayers(const StillLayers&) = delete;
  StillLayers& operator=(const StillLayers&) = delete;
  ~StillLayers();

  // `same`: how many of this picture's first calls are the last picture's, on the same screen.
  // Gives how many of them the kept texture is to stand for: those it holds while they stay the
  // same, or, once the same first calls came in three pictures running, all of them, composed
  // afresh (composing() then says so). 0: none, the picture is drawn call by call.
  std::size_t Plan(std::size_t same);
  bool composing() const { return compose_; }
  // Sends what is drawn from here to EndComposing into the texture, made at the screen's size;
  // false, with nothing kept, when it cannot be.
  bool BeginComposing(int width, int height);
  void EndComposing();
  // The kept pixels of `rows` onto the screen, where they were drawn.
  void Copy(const SDL_Rect& rows);

 private:
  SDL_Renderer* renderer_;
  Uint32 format_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  std::size_t kept_ = 0;      // calls the texture holds; 0: nothing
  std::size_t lastSame_ = 0;  // the last picture's `same`
  bool compose_ = false;
};

}  // namespace lw::sdl
