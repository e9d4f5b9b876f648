/*
 * Turns a scene into calls to the page's canvas functions, back to front. Draw reads the canvas
 * size, refills the shared draw list from the scene, then hands the list to DrawWorld and DrawUi
 * under different clips. Both passes turn sprites into page ids through SpriteId, which sends the
 * pixels at the first use. World items are placed by the camera's view, UI items by the canvas
 * placement, and both reach the page in screen pixels, mostly as a centre and a size.
 */
#include "backends/web/canvas_renderer.h"

#include <cmath>

#include "backends/sdl/nine_slice.h"
#include "backends/sdl/proportional_box.h"
#include "backends/sdl/world_view.h"
#include "platform/sprite.h"

extern "C" {
// backends/web/page_library.js
int lw_canvas_begin();
void lw_canvas_fill(float x, float y, float w, float h, float r, float g, float b, float a);
void lw_canvas_clip(int on, float x, float y, float w, float h);
void lw_canvas_add_sprite(int id, int width, int height, const void* pixels);
void lw_canvas_sprite(int id, float sx, float sy, float sw, float sh, float cx, float cy, float w, float h,
                      float degrees, float r, float g, float b, float a);
void lw_canvas_box(float cx, float cy, float w, float h, float degrees, float r, float g, float b, float a);
void lw_canvas_text(const char* text, float size, float r, float g, float b, float a, float x, float y, float w,
                    float h, int align);
}

namespace lw::web {

// Gives the page's id for a sprite, sending its pixels first if it has none. The map is keyed by
// address, so two equal sprites at different addresses get two ids. The lookup must come before
// the pixels are read, because they are released once sent.
int CanvasRenderer::SpriteId(const Sprite& sprite) {
  // The page keeps every sprite it is given: each crosses over once.
  if (auto it = ids_.find(&sprite); it != ids_.end()) return it->second;
  const auto& pixels = sprite.Pixels();
  // Nothing is recorded for a sprite without pixels, so it is looked at again at the next draw;
  // callers skip a negative id.
  if (pixels.empty()) return -1;
  // Entries are never removed, so the map's size is the next free id: 0, 1, 2 and so on.
  const int id = static_cast<int>(ids_.size());
  lw_canvas_add_sprite(id, sprite.width, sprite.height, pixels.data());
  // The page's canvas has its own copy, as the window's texture has.
  sprite.ReleasePixels();
  ids_.emplace(&sprite, id);
  return id;
}

void CanvasRenderer::Draw(const Scene& scene) {
  const int size = lw_canvas_begin();
  // Width is in the upper 16 bits and height in the lower: 70780800 gives 1080 by 1920.
  const int w = size >> 16, h = size & 0xffff;
  if (w <= 0 || h <= 0) return;
  list_.Collect(scene);

  // 1. the bars
  lw_canvas_clip(0, 0, 0, 0, 0);
  // The whole canvas is painted black with the clip off, so whatever the later clips leave
  // uncovered stays as bars.
  lw_canvas_fill(0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0, 0, 1);
  const Rect view = sdl::WholeView(w, h);
  if (view.w <= 0.f || view.h <= 0.f) return;

  // 2. the camera's background, and 3. the world, across the view's rows: as in the window, the world
  // reaches into the sides of a wide screen (the land beyond the road fills what would be bars).
  const Color& bg = list_.background;
  lw_canvas_clip(1, 0, view.y, static_cast<float>(w), view.h);
  lw_canvas_fill(0, view.y, static_cast<float>(w), view.h, bg.r, bg.g, bg.b, 1);
  if (list_.hasCamera) DrawWorld(w, h);

  // 4. the UI, on the 9:16 view only
  lw_canvas_clip(1, view.x, view.y, view.w, view.h);
  DrawUi(w, h, view);
  lw_canvas_clip(0, 0, 0, 0, 0);
}

void CanvasRenderer::DrawWorld(int screenWidth, int screenHeight) {
  const sdl::WorldView view = sdl::WorldView::For(screenWidth, screenHeight, list_.cameraCentre,
                                                  list_.orthographicSize);
  const float ppu = view.pixelsPerUnit();
  for (const sdl::WorldItem& item : list_.world) {
    // The centre is converted to screen pixels, while the size is only scaled: 2 units at 50
    // pixels per unit are 100 pixels.
    const Vec2 c = view.ToScreen(item.centre);
    const float w = item.size.x * ppu;
    const float h = item.size.y * ppu;
    // Culling comes before SpriteId, so a sprite that is never on screen is never sent to the
    // page.
    if (!sdl::MeetsScreen(c, w, h, item.angle, static_cast<float>(screenWidth), static_cast<float>(screenHeight)))
      continue;
    // The world turns counterclockwise, the canvas clockwise.
    const float angle = -item.angle;
    const Color& k = item.color;
    if (!item.sprite) {
      lw_canvas_box(c.x, c.y, w, h, angle, k.r, k.g, k.b, k.a);
      continue;
    }
    const int id = SpriteId(*item.sprite);
    if (id >= 0) lw_canvas_sprite(id, 0, 0, 0, 0, c.x, c.y, w, h, angle, k.r, k.g, k.b, k.a);
  }
}

void CanvasRenderer::DrawUi(int screenWidth, int screenHeight, const Rect& view) {
  const CanvasPlacement placement = CanvasPlacement::For(screenWidth, screenHeight);
  for (const sdl::UiItem& item : list_.ui) {
    const Rect screen = placement.ToScreen(item.rect);
    // This only drops items wholly outside the view; one that straddles its edge is cut by the
    // clip set in Draw.
    if (screen.w <= 0.f || screen.h <= 0.f || !sdl::MeetsView(screen, view)) continue;
    if (item.kind == sdl::UiItem::Kind::Image)
      DrawImage(item, screen, placement.scale);
    else
      DrawLabel(item, screen, placement.scale);
  }
}

void CanvasRenderer::DrawImage(const sdl::UiItem& item, const Rect& screen, float canvasScale) {
  const Color& k = item.color;
  if (k.a <= 0.f) return;
  if (!item.sprite) {
    // Rectangles start at a corner but the page takes centres: x 100 with width 40 is passed as
    // 120.
    lw_canvas_box(screen.x + screen.w / 2.f, screen.y + screen.h / 2.f, screen.w, screen.h, 0.f, k.r, k.g, k.b, k.a);
    return;
  }
  const Sprite& sprite = *item.sprite;
  const int id = SpriteId(sprite);
  if (id < 0) return;
  if (sprite.border > 0) {
    // Corners keep a size set by the sprite's density, whatever the item's size: at 200 pixels per
    // unit and a canvas scale of 2, the factor is 2 * 100 / 200 = 1. A density of zero or less
    // counts as 100, which also avoids the division.
    const float cornerScale = canvasScale * (sprite.pixelsPerUnit > 0.f ? 100.f / sprite.pixelsPerUnit : 1.f);
    for (const sdl::SlicePiece& piece :
         sdl::NineSlice(sprite.width, sprite.height, sprite.border, screen, cornerScale)) {
      const Rect& d = piece.destination;
      const Rect& s = piece.source;
      // A piece can have no area, in the sprite or on screen, and then has nothing to draw.
      if (d.w <= 0.f || d.h <= 0.f || s.w <= 0.f || s.h <= 0.f) continue;
      lw_canvas_sprite(id, s.x, s.y, s.w, s.h, d.x + d.w / 2.f, d.y + d.h / 2.f, d.w, d.h, 0.f, k.r, k.g, k.b, k.a);
    }
    return;
  }
  const Rect d = item.preserveAspect ? sdl::ProportionalBox(sprite.width, sprite.height, screen) : screen;
  lw_canvas_sprite(id, 0, 0, 0, 0, d.x + d.w / 2.f, d.y + d.h / 2.f, d.w, d.h, 0.f, k.r, k.g, k.b, k.a);
}

void CanvasRenderer::DrawLabel(const sdl::UiItem& item, const Rect& screen, float canvasScale) {
  const Label& label = *item.label;
  const Color& k = item.color;
  if (label.text.empty() || k.a <= 0.f) return;
  // The font size is rounded to whole pixels: 24 at a scale of 1.3 is 31.2, drawn at 31.
  const float size = std::round(label.fontSize * canvasScale);
  // Codes for the page: 0 left, 2 right, and 1 for every other alignment.
  const int align = label.align == TextAlign::Left ? 0 : label.align == TextAlign::Right ? 2 : 1;
  lw_canvas_text(label.text.c_str(), size, k.r, k.g, k.b, k.a, screen.x, screen.y, screen.w, screen.h, align);
}

}  // namespace lw::web
