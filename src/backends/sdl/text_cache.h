// Text drawn with SDL2_ttf. A label's text becomes a texture once for each (text, size, colour,
// wrap width, alignment) and is reused while that stays the same, so a label is redrawn only when
// its text (or its look) changes. Texts not drawn for a while are let go, so a score that counts
// up does not pile up textures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/math.h"
#include "platform/ui.h"

struct SDL_Renderer;
struct SDL_Texture;
// The font library's own declaration of its handle, repeated so that this header needs none of it.
typedef struct _TTF_Font TTF_Font;  // NOLINT(readability-identifier-naming,bugprone-reserved-identifier)

namespace lw::sdl {

struct TextTexture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next EndPicture
  int width = 0;
  int height = 0;
  std::uint64_t serial = 0;  // which rendering this is: a texture let go may leave its address to another
};

class TextCache {
 public:
  // `renderer` is non-owning and must outlive the cache. TTF must be initialised (TtfLibrary).
  TextCache(SDL_Renderer* renderer, std::string fontFile);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // `wrapWidth` in pixels (0: break at newlines only). An empty result when the font is missing.
  TextTexture Get(const std::string& text, int pixelSize, const Color& color, int wrapWidth, TextAlign align);
  // Opens the font at that size now, ahead of the first text drawn at it.
  void OpenFont(int pixelSize) {
    if (pixelSize > 0) Font(pixelSize);
  }
  // Once per picture: lets go of texts that were not drawn in the last few pictures.
  void EndPicture();

  // Texts rendered so far (a cache miss each).
  int renders() const { return renders_; }
  std::size_t size() const { return entries_.size(); }
  std::size_t fontsOpen() const { return fonts_.size(); }

 private:
  struct Key {
    std::string text;
    int pixelSize;
    std::uint32_t rgba;
    int wrapWidth;
    int align;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    TextTexture text;
    std::uint64_t lastPicture = 0;
  };
  TTF_Font* Font(int pixelSize);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  bool fontMissing_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::uint64_t picture_ = 1;
  int renders_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace lw::sdl
