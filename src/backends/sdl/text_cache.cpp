/*
 * Turns a text and its look into a texture, and keeps it for as long as it goes on being drawn.
 * Get builds a key and returns the stored entry on a hit; on a miss it opens the font, renders,
 * and stores the result. Either way the entry is stamped with picture_, which EndPicture compares
 * and then advances, so entries age only if EndPicture is called. The two maps own the raw SDL
 * handles.
 */
#include "backends/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "backends/sdl/color_bytes.h"
#include "platform/log.h"

namespace lw::sdl {

namespace {
// Pictures a text may go undrawn before its texture is let go: long enough for a popup that
// blinks, short enough that a counting score keeps only a handful.
constexpr std::uint64_t kKeepPictures = 120;

// Lines break between words only: a word wider than the box would otherwise be cut in two
// ("MOONVAL" / "E"); such a text keeps its lines and is shrunk to fit by the renderer instead.
int WrapFor(TTF_Font* font, const std::string& text, int wrapWidth) {
  if (wrapWidth <= 0) return 0;
  int whole = 0, h = 0;
  if (text.find('\n') == std::string::npos && TTF_SizeUTF8(font, text.c_str(), &whole, &h) == 0 && whole <= wrapWidth)
    return 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      int w = 0;
      // One word too wide turns wrapping off for the whole text: at a width of 100, words of 60
      // and 120 pixels give 0. A word that cannot be measured counts as fitting.
      if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0 && w > wrapWidth) return 0;
    }
    start = end + 1;
  }
  return wrapWidth;
}
}  // namespace

// Mixes the fields in one after another, so it depends on their order. It may use only fields that
// operator== compares, or equal keys could hash apart.
std::size_t TextCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  for (std::uint64_t v : {static_cast<std::uint64_t>(k.pixelSize), static_cast<std::uint64_t>(k.rgba),
                          static_cast<std::uint64_t>(k.wrapWidth), static_cast<std::uint64_t>(k.align)})
    h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

// Closing fonts needs SDL2_ttf still running, so whatever keeps it started must outlive the cache.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_)
    if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
  for (auto& [size, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

// One failed size ends it for all sizes: even fonts opened earlier are no longer returned, though
// texts already cached still are.
TTF_Font* TextCache::Font(int pixelSize) {
  if (fontMissing_) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!font) {
    // Once: without the font every label would log again each picture.
    fontMissing_ = true;
    log::Error("Cannot open the font " + fontFile_ + ": " + TTF_GetError() + "; texts are not drawn");
    return nullptr;
  }
  fonts_.emplace(pixelSize, font);
  return font;
}

TextTexture TextCache::Get(const std::string& text, int pixelSize, const Color& color, int wrapWidth, TextAlign align) {
  if (text.empty() || pixelSize <= 0) return {};
  const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  // Opaque red packs to 0xff0000ff. Negative wrap widths become 0, so they share one entry.
  Key key{text, pixelSize,
          static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
              static_cast<std::uint32_t>(c.b) << 8 | c.a,
          std::max(wrapWidth, 0), static_cast<int>(align)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastPicture = picture_;
    return it->second.text;
  }
  Entry entry;
  entry.lastPicture = picture_;
  if (TTF_Font* font = Font(pixelSize)) {
    // The alignment is a setting of the font, which all texts of this size share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c,
                                                          static_cast<Uint32>(WrapFor(font, text, key.wrapWidth)));
    if (surface) {
      ++renders_;
      entry.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.text.width = surface->w;
      entry.text.height = surface->h;
      entry.text.serial = ++serial_;
      SDL_FreeSurface(surface);
      if (entry.text.texture) {
        SDL_SetTextureBlendMode(entry.text.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.text.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // A failure is stored too, with a null texture, so it is not tried again until the entry ages
  // out.
  entries_.emplace(std::move(key), entry);
  return entry.text;
}

void TextCache::EndPicture() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A text last drawn in picture 10 goes at the end of picture 131, when the difference reaches
    // 121.
    if (picture_ - it->second.lastPicture > kKeepPictures) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++picture_;
}

}  // namespace lw::sdl
