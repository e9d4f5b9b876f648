/*
 * Counts how many world points of a scene show the expected colour in a decoded picture of it. For
 * each point, the sprite's placement is undone to find the pixel it should show, the camera's view
 * maps the same point to the picture, and the two colours are compared with some tolerance. The
 * scene must still stand as it did when the picture was drawn, since positions, tints and camera
 * are read at the time of the check. A missing object or sprite gives an empty tally, not an
 * error.
 */
#include "scene_picture.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "backends/sdl/world_view.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw::testing {

namespace {

struct Rgba {
  int r, g, b, a;
};

bool Close(const Rgba& a, const DecodedPng::Rgb8& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Sums the three channels, unlike Close: 30 apart in each makes 90, which does not yet count as
// different.
bool Differ(const Rgba& a, const Rgba& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90;
}

const SpriteRenderer* RendererOf(const Scene& scene, const std::string& name) {
  const GameObject* o = scene.FindAny(name);
  return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

// A size set on either axis wins; otherwise pixels over pixels per unit, so 100 pixels at 100 per
// unit make 1 unit. Reads the sprite unchecked, so callers rule out null first.
Vec2 SizeOf(const SpriteRenderer& r) {
  if (r.size.x != 0.f || r.size.y != 0.f) return r.size;
  return {static_cast<float>(r.sprite->width) / r.sprite->pixelsPerUnit,
          static_cast<float>(r.sprite->height) / r.sprite->pixelsPerUnit};
}

// The sprite's own colour (tinted) at a world point, if the point lies on it.
std::optional<Rgba> SpriteColourAt(const SpriteRenderer& r, Vec2 world) {
  if (!r.sprite || r.sprite->width <= 0) return std::nullopt;
  const Vec3 p = r.gameObject().position();
  // Negated to undo the sprite's turn: at 90 degrees, a point 0.7 above the centre comes out as lx
  // 0.7, ly 0, on the sprite's right half.
  const float radians = -r.gameObject().rotation() * 3.14159265f / 180.f;
  const float dx = world.x - p.x, dy = world.y - p.y;
  // Into the sprite's own axes.
  const float lx = dx * std::cos(radians) - dy * std::sin(radians);
  const float ly = dx * std::sin(radians) + dy * std::cos(radians);
  const Vec2 size = SizeOf(r);
  // v is flipped because world y grows upward while pixel rows run down from the top.
  const float u = lx / size.x + 0.5f, v = 0.5f - ly / size.y;
  // The upper bounds are exclusive, which keeps px and py below the width and height.
  if (u < 0.f || u >= 1.f || v < 0.f || v >= 1.f) return std::nullopt;
  const int px = static_cast<int>(u * static_cast<float>(r.sprite->width));
  const int py = static_cast<int>(v * static_cast<float>(r.sprite->height));
  const auto& pixels = r.sprite->Pixels();
  const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(r.sprite->width) +
                         static_cast<std::size_t>(px)) *
                        4;
  // The tint scales each channel: 255 at 0.5 gives 127.5, rounded to 128.
  return Rgba{static_cast<int>(std::lround(pixels[i] * r.color.r)),
              static_cast<int>(std::lround(pixels[i + 1] * r.color.g)),
              static_cast<int>(std::lround(pixels[i + 2] * r.color.b)), pixels[i + 3]};
}

sdl::WorldView ViewOf(const Scene& scene, const DecodedPng& picture) {
  const Camera* camera = scene.mainCamera;
  const Vec3 c = camera ? camera->gameObject().position() : Vec3{};
  // Without a camera, the view is centred on the origin with a half-height of 12 units.
  return sdl::WorldView::For(picture.width, picture.height, {c.x, c.y}, camera ? camera->orthographicSize : 12.f);
}

void Tally(const DecodedPng& picture, const sdl::WorldView& view, Vec2 world, const Rgba& expected,
           const std::optional<Rgba>& under, SampleTally& tally) {
  // A translucent pixel would show a mix with whatever lies below, so it predicts no single
  // colour.
  if (expected.a < 255) return;
  const Vec2 s = view.ToScreen(world);
  const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  ++tally.samples;
  if (Close(expected, picture.At(x, y), 40)) {
    ++tally.matches;
    // With no colour known below, a match counts as distinct.
    if (!under || Differ(expected, *under)) ++tally.distinct;
  }
}

}  // namespace

SampleTally CheckSpriteDrawn(const Scene& scene, const DecodedPng& picture, const std::string& objectName,
                             float fraction, const std::string& below) {
  SampleTally tally;
  const SpriteRenderer* r = RendererOf(scene, objectName);
  const SpriteRenderer* under = below.empty() ? nullptr : RendererOf(scene, below);
  if (!r || !r->sprite) return tally;
  const sdl::WorldView view = ViewOf(scene, picture);
  const Vec3 p = r->gameObject().position();
  const Vec2 size = SizeOf(*r);
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 9; ++i) {
      // Nine by fifteen points, both ends included: a width of 2 at fraction 0.5 is sampled from
      // -0.5 to 0.5 around the centre.
      const Vec2 world{p.x + size.x * fraction * (static_cast<float>(i) / 8.f - 0.5f),
                       p.y + size.y * fraction * (static_cast<float>(j) / 14.f - 0.5f)};
      if (auto expected = SpriteColourAt(*r, world))
        Tally(picture, view, world, *expected, under ? SpriteColourAt(*under, world) : std::nullopt, tally);
    }
  return tally;
}

SampleTally CheckRoadAt(const Scene& scene, const DecodedPng& picture, const std::string& roadName,
                        const std::vector<Vec2>& worldPoints) {
  SampleTally tally;
  const SpriteRenderer* r = RendererOf(scene, roadName);
  if (!r || !r->sprite) return tally;
  const sdl::WorldView view = ViewOf(scene, picture);
  for (const Vec2& world : worldPoints)
    if (auto expected = SpriteColourAt(*r, world)) Tally(picture, view, world, *expected, std::nullopt, tally);
  return tally;
}

Vec2 ScreenCentreOf(const Scene& scene, const std::string& objectName, int screenWidth, int screenHeight) {
  const GameObject* o = scene.FindAny(objectName);
  const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
  // No real centre is negative on both axes for an element on the screen, so this marks a missing
  // one.
  if (!rect) return {-1.f, -1.f};
  const Rect s = CanvasPlacement::For(screenWidth, screenHeight).ToScreen(rect->CanvasRect());
  return {s.x + s.w / 2.f, s.y + s.h / 2.f};
}

}  // namespace lw::testing
