#include "backends/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "backends/sdl/color_bytes.h"
#include "backends/sdl/nine_slice.h"
#include "backends/sdl/proportional_box.h"
#include "backends/sdl/text_box.h"
#include "backends/sdl/world_view.h"
#include "platform/scene.h"
#include "platform/sprite.h"

namespace lw::sdl {

namespace {

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// Neighbouring items mostly share a tint (the road's sprites are drawn untinted): the bytes of the
// last colour stay at hand, and the same colour gives them again. Compared as bits, which is
// cheaper than as four floats: the same bits make the same bytes, and the floats that are equal
// in other bits (0 and -0) only have their bytes worked out again.
class TintBytes {
 public:
  std::uint32_t operator()(const Color& c) {
    const Bits bits = std::bit_cast<Bits>(c);
    if (bits != last_) {
      last_ = bits;
      rgba_ = Rgba(c);
    }
    return rgba_;
  }

 private:
  using Bits = std::array<std::uint64_t, 2>;
  Bits last_ = std::bit_cast<Bits>(Color{1.f, 1.f, 1.f, 1.f});
  std::uint32_t rgba_ = 0xffffffffu;  // Rgba of white
};

// What the draw list hands the world's items to when there is no camera to see them by: they
// are only counted.
struct Counting {
  int items = 0;
  void Add(const WorldItem&) { ++items; }
  void Restart() { items = 0; }
};

}  // namespace

// Works out each world item as the draw list reads it, with no list of items in between: its
// place on the screen, whether it meets the screen, its texture and its tint. The calls into SDL
// go out after, one after another: a loop that called SDL between items would lose its registers
// to every call, and SDL's work and ours would push each other out of the caches item by item.
struct Renderer::Placing {
  WorldView view;
  float screenWidth, screenHeight;
  TextureCache& textures;
  std::vector<WorldCopy>& copies;
  TintBytes rgba{};
  int items = 0;

  // Inlined where the draw list reads the item, so that the item never has to be stored.
  [[gnu::always_inline]] void Add(const WorldItem& item) {
    ++items;
    const float ppu = view.pixelsPerUnit();
    const Vec2 c = view.ToScreen(item.centre);
    const float w = item.size.x * ppu;
    const float h = item.size.y * ppu;
    // Worked out before the cut, which finds the same corner for an unturned item.
    const float left = c.x - w / 2.f, top = c.y - h / 2.f;
    if (!MeetsScreen(c, w, h, item.angle, screenWidth, screenHeight)) return;
    // The world turns counterclockwise, SDL clockwise.
    const float angle = -item.angle;
    if (!item.sprite) {
      copies.push_back({nullptr, {c.x, c.y, w, h}, Rgba(item.color), angle, false});
      return;
    }
    copies.push_back({&textures.Held(*item.sprite), {left, top, w, h}, rgba(item.color), angle, item.particle});
  }
  void Restart() {
    copies.clear();
    items = 0;
  }
};

namespace {

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The format of what a software renderer draws on: its window's, or, drawing on a surface of its
// own (a headless capture), the 32-bit RGB those are made with.
Uint32 ScreenFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  return format != SDL_PIXELFORMAT_UNKNOWN ? format : Uint32{SDL_PIXELFORMAT_RGB888};
}

// A channel times a modulation, as SDL's blitters multiply them.
std::uint32_t Times(std::uint32_t rgba, std::uint32_t by, int shift) {
  return ((rgba >> shift & 0xffu) * (by >> shift & 0xffu) / 255u) << shift;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::string fontFile, SoftwareShortcuts shortcuts)
    : renderer_(renderer),
      shortcuts_(shortcuts == SoftwareShortcuts::On && IsSoftware(renderer)),
      textures_(renderer),
      texts_(renderer, std::move(fontFile)),
      scaled_(renderer),
      turned_(renderer) {
  if (shortcuts_) still_ = std::make_unique<StillLayers>(renderer, ScreenFormat(renderer));
}

void Renderer::Draw(const Scene& scene) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  screenWidth_ = w;
  screenHeight_ = h;
  list_.CollectView(scene);
  PlaceWorld(scene, w, h);
  list_.CollectUi(scene);
  stats_.uiItems = static_cast<int>(list_.ui.size());
  stats_.copies = 0;
  stats_.still = 0;

  const Rect view = WholeView(w, h);
  const SDL_Rect clip{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w),
                      static_cast<int>(view.h)};
  // The world reaches across a wide screen (the land beyond the road fills what would be side
  // bars); the UI, the play field's input and everything else stay on the 9:16 view.
  const SDL_Rect worldClip{0, clip.y, w, clip.h};
  ui_.clear();
  if (clip.w > 0 && clip.h > 0) PlaceUi(w, h, view);
  const Color& bg = list_.background;
  const Screen screen{
      w, h, worldClip, clip,
      static_cast<std::uint32_t>(Channel(bg.r)) << 16 | static_cast<std::uint32_t>(Channel(bg.g)) << 8 | Channel(bg.b)};
  const std::size_t calls = copies_.size() + ui_.size();

  // What the still layers give: the first calls that stayed as they were, drawn once.
  std::size_t kept = 0;
  if (still_) {
    std::size_t same = 0;
    if (screen == lastScreen_) {
      auto alike = [](const auto& a, const auto& b) { return Same(a, b); };
      same = SamePrefix(copies_, lastCopies_, alike);
      if (same == copies_.size() && copies_.size() == lastCopies_.size()) same += SamePrefix(ui_, lastUi_, alike);
    }
    kept = still_->Plan(same);
    if (still_->composing()) {
      if (still_->BeginComposing(w, h)) {
        SDL_RenderSetClipRect(renderer_, &worldClip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        SDL_RenderFillRect(renderer_, &worldClip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        stillCopies_ = Issue(0, kept, worldClip, clip);
        still_->EndComposing();
      } else {
        kept = 0;
      }
    }
    lastScreen_ = screen;
    lastCopies_ = copies_;
    lastUi_ = ui_;
  }

  // 1. the bars (none to draw where the kept layers cover the whole screen)
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (kept == 0 || clip.w <= 0 || clip.h <= 0 || worldClip.y != 0 || worldClip.h != h) SDL_RenderClear(renderer_);
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(renderer_, &worldClip);

  // 2. the camera's background
  if (kept > 0) {
    still_->Copy(worldClip);
    stats_.still = stillCopies_;
  } else {
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderFillRect(renderer_, &worldClip);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // 3. the world, 4. the UI
  stats_.copies = stats_.still + Issue(kept, calls, worldClip, clip);

  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndPicture();
  if (shortcuts_) scaled_.EndPicture();
}

namespace {
using RectBits = std::array<std::uint32_t, 4>;
RectBits BitsOf(const SDL_FRect& r) { return std::bit_cast<RectBits>(r); }
}  // namespace

bool Renderer::Same(const WorldCopy& a, const WorldCopy& b) {
  return a.entry == b.entry && BitsOf(a.destination) == BitsOf(b.destination) && a.rgba == b.rgba &&
         std::bit_cast<std::uint32_t>(a.angle) == std::bit_cast<std::uint32_t>(b.angle) && a.particle == b.particle;
}

bool Renderer::Same(const UiCopy& a, const UiCopy& b) {
  return a.kind == b.kind && a.entry == b.entry && a.text == b.text && a.serial == b.serial &&
         SameRect(a.source, b.source) && BitsOf(a.destination) == BitsOf(b.destination) && a.rgba == b.rgba;
}

bool Renderer::Prepare(const Sprite& sprite) {
  if (textures_.Holds(sprite)) return true;
  if (!sprite.Painted()) return false;
  textures_.Get(sprite);
  return true;
}

void Renderer::PrepareFont(float fontSize) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  // As PlaceLabel works out the size.
  texts_.OpenFont(static_cast<int>(std::lround(fontSize * CanvasPlacement::For(w, h).scale)));
}

void Renderer::PlaceWorld(const Scene& scene, int screenWidth, int screenHeight) {
  copies_.clear();
  if (!list_.hasCamera) {
    Counting counting;
    list_.CollectWorld(scene, counting);
    stats_.worldItems = counting.items;
    return;
  }
  Placing placing{WorldView::For(screenWidth, screenHeight, list_.cameraCentre, list_.orthographicSize),
                  static_cast<float>(screenWidth), static_cast<float>(screenHeight), textures_, copies_};
  list_.CollectWorld(scene, placing);
  stats_.worldItems = placing.items;
}

int Renderer::Issue(std::size_t from, std::size_t to, const SDL_Rect& worldClip, const SDL_Rect& viewClip) {
  int copies = 0;  // kept apart from stats_, which the calls into SDL would make the loop store and load
  const std::size_t world = copies_.size();
  if (from < world) SDL_RenderSetClipRect(renderer_, &worldClip);
  for (std::size_t i = from; i < std::min(to, world); ++i) {
    WorldCopy& copy = copies_[i];
    if (!copy.entry) {
      const SDL_FRect& b = copy.destination;
      copies += FillBox({b.x, b.y}, b.w, b.h, copy.angle, copy.rgba) ? 1 : 0;
      continue;
    }
    SDL_Texture* texture = TextureCache::Tinted(*copy.entry, copy.rgba);
    if (!texture) continue;
    // The shortcuts draw the particles, turned or not (each comes in a size of its own, which a
    // kept copy would serve only once), and any other sprite unturned; a car's slide is SDL's.
    if (shortcuts_ && copy.particle && copy.entry->sprite &&
        turned_.Draw(*copy.entry->sprite, copy.destination, copy.angle, copy.rgba)) {
      ++copies;
      continue;
    }
    if (shortcuts_ && copy.angle == 0.f)
      CopySprite(*copy.entry, nullptr, copy.destination, copy.rgba, worldClip);
    else
      SDL_RenderCopyExF(renderer_, texture, nullptr, &copy.destination, copy.angle, nullptr, SDL_FLIP_NONE);
    ++copies;
  }
  if (to <= world) return copies;
  SDL_RenderSetClipRect(renderer_, &viewClip);
  for (std::size_t i = std::max(from, world) - world; i < to - world; ++i) {
    const UiCopy& copy = ui_[i];
    switch (copy.kind) {
      case UiCopy::Kind::Box: {
        const SDL_FRect& b = copy.destination;
        if (!FillBox({b.x + b.w / 2.f, b.y + b.h / 2.f}, b.w, b.h, 0.f, copy.rgba)) continue;
        break;
      }
      case UiCopy::Kind::Text: {
        // A text shrunk to fit its box is scaled as a sprite is; its colour is its own.
        TextureCache::Entry text{copy.text};
        CopySprite(text, nullptr, copy.destination, 0xffffffffu, viewClip, copy.serial);
        break;
      }
      case UiCopy::Kind::Sprite:
        if (!TextureCache::Tinted(*copy.entry, copy.rgba)) continue;
        CopySprite(*copy.entry, copy.source.w > 0 ? &copy.source : nullptr, copy.destination, copy.rgba, viewClip);
        break;
    }
    ++copies;
  }
  return copies;
}

void Renderer::CopySprite(TextureCache::Entry& entry, const SDL_Rect* source, const SDL_FRect& destination,
                          std::uint32_t rgba, const SDL_Rect& clip, std::uint64_t serial) {
  if (!shortcuts_) {
    SDL_RenderCopyF(renderer_, entry.texture, source, &destination);
    return;
  }
  // Where SDL's software renderer puts the copy: its corner and size cut to whole pixels.
  const int x = static_cast<int>(destination.x), y = static_cast<int>(destination.y);
  const int w = static_cast<int>(destination.w), h = static_cast<int>(destination.h);
  if (w <= 0 || h <= 0) return;
  const bool tinted = rgba != 0xffffffffu;
  if (entry.flat && (tinted || (entry.flatRgba & 0xffu) == 0xffu)) {
    // A fill blends as SDL blends a tinted copy, to the same bytes; an untinted copy of a
    // half-transparent colour SDL blends by another rounding, so that one is left to SDL.
    std::uint32_t c = entry.flatRgba;
    if (tinted) c = Times(c, rgba, 24) | Times(c, rgba, 16) | Times(c, rgba, 8) | Times(c, rgba, 0);
    const Uint8 alpha = static_cast<Uint8>(c);
    if (alpha == 0) return;
    const SDL_Rect box{x, y, w, h};
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16),
                           static_cast<Uint8>(c >> 8), alpha);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &box);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  int sourceW = 0, sourceH = 0;
  if (source) {
    sourceW = source->w;
    sourceH = source->h;
  } else {
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &sourceW, &sourceH);
  }
  // SDL scales a copy that lies on the screen after cutting it to the clip, and one that reaches
  // past the screen's edge before: the kept copy is scaled whole, so it stands in for the second
  // kind and for copies within the clip.
  const bool withinClip = x >= clip.x && y >= clip.y && x + w <= clip.x + clip.w && y + h <= clip.y + clip.h;
  const bool pastEdge = x < 0 || y < 0 || x + w > screenWidth_ || y + h > screenHeight_;
  if (w == sourceW && h == sourceH && !source && entry.coverRuns >= 0) {
    // At its own size, only where it shows: what is clear would leave every pixel as it is.
    for (std::size_t run = 0; run < static_cast<std::size_t>(entry.coverRuns); ++run) {
      const int column = entry.coverColumns[2 * run];
      const int columns = entry.coverColumns[2 * run + 1];
      const SDL_Rect part{column, entry.coverTop, columns, entry.coverRows};
      const SDL_FRect there{static_cast<float>(x + column), static_cast<float>(y + entry.coverTop),
                            static_cast<float>(columns), static_cast<float>(entry.coverRows)};
      SDL_RenderCopyF(renderer_, entry.texture, &part, &there);
    }
    return;
  }
  TextureCache::Entry* scaled = (w != sourceW || h != sourceH) && (withinClip || pastEdge)
                                    ? scaled_.Get(entry, serial, source, w, h)
                                    : nullptr;
  if (!scaled) {
    SDL_RenderCopyF(renderer_, entry.texture, source, &destination);
    return;
  }
  const SDL_FRect whole{destination.x, destination.y, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, TextureCache::Tinted(*scaled, rgba), nullptr, &whole);
}

void Renderer::PlaceUi(int screenWidth, int screenHeight, const Rect& view) {
  const CanvasPlacement placement = CanvasPlacement::For(screenWidth, screenHeight);
  if (slices_.size() < list_.ui.size()) slices_.resize(list_.ui.size());
  for (std::size_t i = 0; i < list_.ui.size(); ++i) {
    const UiItem& item = list_.ui[i];
    const Rect screen = placement.ToScreen(item.rect);
    if (screen.w <= 0.f || screen.h <= 0.f || !MeetsView(screen, view)) continue;
    if (item.kind == UiItem::Kind::Image)
      PlaceImage(i, item, screen, placement.scale);
    else
      PlaceLabel(item, screen, placement.scale);
  }
}

void Renderer::PlaceImage(std::size_t index, const UiItem& item, const Rect& screen, float canvasScale) {
  if (item.color.a <= 0.f) return;
  const std::uint32_t rgba = Rgba(item.color);
  if (!item.sprite) {
    UiCopy box;
    box.kind = UiCopy::Kind::Box;
    box.destination = ToSdl(screen);
    box.rgba = rgba;
    ui_.push_back(box);
    return;
  }
  const Sprite& sprite = *item.sprite;
  TextureCache::Entry& entry = textures_.Held(sprite);
  if (!entry.texture) return;
  UiCopy copy;
  copy.entry = &entry;
  copy.rgba = rgba;
  if (sprite.border > 0) {
    // Sprite pixels map to canvas units at the reference 100 pixels per unit.
    const float cornerScale = canvasScale * (sprite.pixelsPerUnit > 0.f ? 100.f / sprite.pixelsPerUnit : 1.f);
    const Slices& slices = SlicesOf(index, sprite, screen, cornerScale);
    for (int i = 0; i < slices.count; ++i) {
      copy.source = slices.source[static_cast<std::size_t>(i)];
      copy.destination = slices.destination[static_cast<std::size_t>(i)];
      ui_.push_back(copy);
    }
    return;
  }
  copy.destination = ToSdl(item.preserveAspect ? ProportionalBox(sprite.width, sprite.height, screen) : screen);
  ui_.push_back(copy);
}

const Renderer::Slices& Renderer::SlicesOf(std::size_t index, const Sprite& sprite, const Rect& screen,
                                           float cornerScale) {
  Slices& slices = slices_[index];
  // Compared as bits: the same bits cut the same, whatever the floats are.
  const std::array<float, 5> cut{screen.x, screen.y, screen.w, screen.h, cornerScale};
  using Bits = std::array<std::uint32_t, 5>;
  if (slices.sprite == &sprite && std::bit_cast<Bits>(slices.cut) == std::bit_cast<Bits>(cut)) return slices;
  slices = Slices{&sprite, cut, 0, {}, {}};
  for (const SlicePiece& piece : NineSlice(sprite.width, sprite.height, sprite.border, screen, cornerScale)) {
    if (piece.destination.w <= 0.f) continue;
    const auto n = static_cast<std::size_t>(slices.count++);
    // The sprite is cut on whole pixels (its border and size are whole), so these are exact.
    slices.source[n] = {static_cast<int>(piece.source.x), static_cast<int>(piece.source.y),
                        static_cast<int>(piece.source.w), static_cast<int>(piece.source.h)};
    slices.destination[n] = ToSdl(piece.destination);
  }
  return slices;
}

void Renderer::PlaceLabel(const UiItem& item, const Rect& screen, float canvasScale) {
  const Label& label = *item.label;
  const int pixelSize = static_cast<int>(std::lround(label.fontSize * canvasScale));
  const int wrap = static_cast<int>(std::lround(screen.w));
  const TextTexture text = texts_.Get(label.text, pixelSize, item.color, wrap, label.align);
  if (!text.texture || text.width <= 0 || text.height <= 0) return;
  UiCopy copy;
  copy.kind = UiCopy::Kind::Text;
  copy.text = text.texture;
  copy.serial = text.serial;
  copy.destination = ToSdl(TextBox(text.width, text.height, screen, label.align));
  ui_.push_back(copy);
}

bool Renderer::FillBox(Vec2 centre, float w, float h, float angleClockwise, std::uint32_t rgba) {
  // Blended at no alpha, it would leave every pixel as it is.
  if ((rgba & 0xffu) == 0) return false;
  const SDL_Color c{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                    static_cast<Uint8>(rgba)};
  const float radians = angleClockwise * 3.14159265358979f / 180.f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  const float hx = w / 2.f, hy = h / 2.f;
  const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const float x = corners[i][0], y = corners[i][1];
    v[i] = {{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}, c, {0.f, 0.f}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
  return true;
}

}  // namespace lw::sdl
