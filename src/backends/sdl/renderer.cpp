#include "backends/sdl/renderer.h"

#include <SDL.h>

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
      copies.push_back({nullptr, {c.x, c.y, w, h}, Rgba(item.color), angle});
      return;
    }
    copies.push_back({&textures.Held(*item.sprite), {left, top, w, h}, rgba(item.color), angle});
  }
  void Restart() {
    copies.clear();
    items = 0;
  }
};

Renderer::Renderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(fontFile)) {}

void Renderer::Draw(const Scene& scene) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  list_.CollectView(scene);
  PlaceWorld(scene, w, h);
  list_.CollectUi(scene);
  stats_.uiItems = static_cast<int>(list_.ui.size());
  stats_.copies = 0;

  // 1. the bars
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  const Rect view = WholeView(w, h);
  const SDL_Rect clip{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w),
                      static_cast<int>(view.h)};
  if (clip.w <= 0 || clip.h <= 0) return;
  // The world reaches across a wide screen (the land beyond the road fills what would be side
  // bars); the UI, the play field's input and everything else stay on the 9:16 view.
  const SDL_Rect worldClip{0, clip.y, w, clip.h};
  SDL_RenderSetClipRect(renderer_, &worldClip);

  // 2. the camera's background
  const Color& bg = list_.background;
  SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
  SDL_RenderFillRect(renderer_, &worldClip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // 3. the world, 4. the UI
  DrawWorld();
  SDL_RenderSetClipRect(renderer_, &clip);
  DrawUi(w, h, view);

  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndPicture();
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
  // As DrawLabel works out the size.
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

void Renderer::DrawWorld() {
  int copies = 0;  // kept apart from stats_, which the calls into SDL would make the loop store and load
  for (const WorldCopy& copy : copies_) {
    if (!copy.entry) {
      const SDL_FRect& b = copy.destination;
      FillBox({b.x, b.y}, b.w, b.h, copy.angle, copy.rgba);
      continue;
    }
    SDL_Texture* texture = TextureCache::Tinted(*copy.entry, copy.rgba);
    if (!texture) continue;
    SDL_RenderCopyExF(renderer_, texture, nullptr, &copy.destination, copy.angle, nullptr, SDL_FLIP_NONE);
    ++copies;
  }
  stats_.copies += copies;
}

void Renderer::DrawUi(int screenWidth, int screenHeight, const Rect& view) {
  const CanvasPlacement placement = CanvasPlacement::For(screenWidth, screenHeight);
  if (slices_.size() < list_.ui.size()) slices_.resize(list_.ui.size());
  for (std::size_t i = 0; i < list_.ui.size(); ++i) {
    const UiItem& item = list_.ui[i];
    const Rect screen = placement.ToScreen(item.rect);
    if (screen.w <= 0.f || screen.h <= 0.f || !MeetsView(screen, view)) continue;
    if (item.kind == UiItem::Kind::Image)
      DrawImage(i, item, screen, placement.scale);
    else
      DrawLabel(item, screen, placement.scale);
  }
}

void Renderer::DrawImage(std::size_t index, const UiItem& item, const Rect& screen, float canvasScale) {
  if (item.color.a <= 0.f) return;
  SDL_Texture* texture = item.sprite ? textures_.GetTinted(*item.sprite, Rgba(item.color)) : nullptr;
  if (!texture) {
    if (!item.sprite)
      FillBox({screen.x + screen.w / 2.f, screen.y + screen.h / 2.f}, screen.w, screen.h, 0.f, Rgba(item.color));
    return;
  }
  const Sprite& sprite = *item.sprite;
  if (sprite.border > 0) {
    // Sprite pixels map to canvas units at the reference 100 pixels per unit.
    const float cornerScale = canvasScale * (sprite.pixelsPerUnit > 0.f ? 100.f / sprite.pixelsPerUnit : 1.f);
    const Slices& slices = SlicesOf(index, sprite, screen, cornerScale);
    for (int i = 0; i < slices.count; ++i)
      SDL_RenderCopyF(renderer_, texture, &slices.source[static_cast<std::size_t>(i)],
                      &slices.destination[static_cast<std::size_t>(i)]);
    stats_.copies += slices.count;
    return;
  }
  const SDL_FRect dst = ToSdl(item.preserveAspect ? ProportionalBox(sprite.width, sprite.height, screen) : screen);
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  ++stats_.copies;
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

void Renderer::DrawLabel(const UiItem& item, const Rect& screen, float canvasScale) {
  const Label& label = *item.label;
  const int pixelSize = static_cast<int>(std::lround(label.fontSize * canvasScale));
  const int wrap = static_cast<int>(std::lround(screen.w));
  const TextTexture text = texts_.Get(label.text, pixelSize, item.color, wrap, label.align);
  if (!text.texture || text.width <= 0 || text.height <= 0) return;
  const SDL_FRect dst = ToSdl(TextBox(text.width, text.height, screen, label.align));
  SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
  ++stats_.copies;
}

void Renderer::FillBox(Vec2 centre, float w, float h, float angleClockwise, std::uint32_t rgba) {
  // Blended at no alpha, it would leave every pixel as it is.
  if ((rgba & 0xffu) == 0) return;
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
  ++stats_.copies;
}

}  // namespace lw::sdl
