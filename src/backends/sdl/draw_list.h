// What a frame's picture is made of, in the order it is drawn, taken from the scene without
// touching SDL (so the order can be tested and its cost measured on its own).
//
// The fixed drawing order of a picture:
//  1. black over the whole screen (the bars above and below the 9:16 view);
//  2. the camera's background colour over the view and, on a wide screen, across its sides;
//  3. world items: sprite renderers and particles, lower sortingOrder first, then farther z
//     (larger z) first, then creation order; the world alone reaches into the sides;
//  4. the UI, on the 9:16 view only: every RectTransform with an Image or a Label, depth first
//     from the scene's roots in creation order, a parent before its children, so later siblings
//     lie on top.
// Both come from the lists the scene keeps (platform/draw_lists.h), not from a walk of every
// object; the world's order is kept from one picture to the next and only put right when the
// sorting keys moved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/particle_system.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw {
class Scene;
}  // namespace lw

namespace lw::sdl {

struct WorldItem {
  const Sprite* sprite = nullptr;  // null: a plain box of `color`
  Color color;
  Vec2 centre;        // world units
  Vec2 size;          // world units
  float angle = 0.f;  // degrees, counterclockwise
  int sortingOrder = 0;
  float z = 0.f;
  bool particle = false;  // faint, small and short-lived, turned freely
};

struct UiItem {
  enum class Kind { Image, Label };
  Kind kind = Kind::Image;
  Rect rect;                       // canvas units, y up
  const Sprite* sprite = nullptr;  // images; null draws a plain rectangle
  const Label* label = nullptr;    // labels
  Color color;                     // tint, already dimmed for a button that cannot answer
  bool preserveAspect = false;
};

// How much a button (or toggle) that cannot answer is dimmed, with everything on it.
inline constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 0.85f};
// A button that can answer lights up under the pointer and darkens while a press on it is held.
inline constexpr Color kHovered{1.14f, 1.14f, 1.14f, 1.f};
inline constexpr Color kHeld{0.74f, 0.74f, 0.74f, 1.f};

struct DrawList {
  Color background{0.f, 0.f, 0.f, 1.f};
  Vec2 cameraCentre;
  float orthographicSize = 12.f;
  bool hasCamera = false;
  std::vector<WorldItem> world;
  std::vector<UiItem> ui;

  // Refills the list from the scene (keeping the vectors' storage between frames, so a picture
  // allocates nothing once they have grown).
  void Collect(const Scene& scene);

  // The same in its three steps, for a renderer that works out each world item as it is read:
  //  - the camera and its background (`world` and `ui` emptied);
  //  - the world's items, in drawing order, each handed to `sink.Add(const WorldItem&)` and not
  //    kept in `world`, so that no list of them lies in between. Should their order have to be
  //    put right on the way, `sink.Restart()` is called and every item comes again, in the order
  //    put right;
  //  - the UI.
  void CollectView(const Scene& scene);
  template <class Sink>
  void CollectWorld(const Scene& scene, Sink& sink);
  void CollectUi(const Scene& scene);

 private:
  // A drawable of the scene with its sorting key as of the last picture that drew it.
  struct Slot {
    const Component* component = nullptr;
    const GameObject* object = nullptr;  // the component's, kept so both can be fetched ahead at once
    std::uint32_t rank = 0;              // place in the scene's list: creation order, which breaks ties
    int sortingOrder = 0;
    float z = 0.f;
    // A sprite renderer's size as drawn, worked out again only when its sprite or its own size
    // (`given`, as bits) changed: a sprite's measures are fixed once it is made, and most
    // renderers take the sprite's own size, which costs two divisions.
    const Sprite* sprite = nullptr;
    std::uint64_t given = ~std::uint64_t{0};  // two NaNs that nothing sets: none yet
    Vec2 size{};                              // {0, 0}: not drawn, as one side is 0
  };
  // Makes the slots again when a drawable came or went; true when it did.
  bool TakeDrawables(const Scene& scene);
  // Hands on what the drawn slots draw, in the slots' order, and takes their keys afresh; true
  // when a key moved since its slot was last drawn.
  template <class Sink>
  bool AddWorldItems(Sink& sink);
  // Puts the slots in drawing order; true when that moved any.
  bool SortSlots();

  std::uint64_t serial_ = 0;  // of the scene's drawables the slots were made from
  std::vector<Slot> slots_;   // in the order of the last picture
  std::vector<Rect> rects_;   // per UI node of this picture: canvas rectangle, tint
  std::vector<Color> tints_;
};

namespace draw_list {

inline Vec2 OwnSize(const Sprite* sprite) {
  if (!sprite || sprite->pixelsPerUnit <= 0.f) return {};
  return {static_cast<float>(sprite->width) / sprite->pixelsPerUnit,
          static_cast<float>(sprite->height) / sprite->pixelsPerUnit};
}

inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A size's bits, to tell a change from none whatever the floats are; memcpy rather than
// std::bit_cast, which the browser toolchain's libc++ does not have.
inline std::uint64_t Bits(Vec2 v) {
  static_assert(sizeof(Vec2) == sizeof(std::uint64_t));
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

template <class Sink>
[[gnu::always_inline]] inline void AddParticles(const ParticleSystem& ps, float z, Sink& sink) {
  const float aspect = (ps.sprite && ps.sprite->width > 0)
                           ? static_cast<float>(ps.sprite->height) / static_cast<float>(ps.sprite->width)
                           : 1.f;
  for (const ParticleSystem::Particle& p : ps.particles()) {
    const float t = p.life > 0.f ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
    const float size = p.size * (1.f + (ps.endSizeScale - 1.f) * t);
    if (size <= 0.f) continue;
    sink.Add(WorldItem{ps.sprite,
                       Lerp(ps.startColor, ps.endColor, t),
                       p.position,
                       {size, size * aspect},
                       p.angle,
                       ps.sortingOrder,
                       z,
                       true});
  }
}

// The drawables and their objects lie all over the heap, and a picture comes to them after the
// frame's other work (in a software window, the rasterizing of the last picture) has pushed them
// out of the caches: they are asked for a few slots ahead, so that the waits for memory overlap
// instead of coming one after another.
inline constexpr std::size_t kFetchAhead = 8;

// The cache lines of bytes `from` to `to` of `p`: its first and last, as the span is no longer
// than a line and a bit and the heap aligns to 16 bytes.
template <class T>
void FetchLines(const T* p, std::size_t from, std::size_t to) {
  const char* bytes = reinterpret_cast<const char*>(p);
  __builtin_prefetch(bytes + from);
  __builtin_prefetch(bytes + to - 1);
}

}  // namespace draw_list

template <class Sink>
void DrawList::CollectWorld(const Scene& scene, Sink& sink) {
  const bool fresh = TakeDrawables(scene);
  // The keys seldom move between pictures (the road's objects slide, they do not change
  // layers), so the items go out in the last picture's order as they are read; only when a key
  // moved and the order no longer holds are they read again in the order put right.
  if ((AddWorldItems(sink) || fresh) && SortSlots()) {
    sink.Restart();
    AddWorldItems(sink);
  }
}

template <class Sink>
bool DrawList::AddWorldItems(Sink& sink) {
  bool moved = false;
  // Siblings (the road's objects) come one after another: their parent's place is worked out once.
  const GameObject* parent = nullptr;
  Vec3 parentPosition;
  float parentRotation = 0.f;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + draw_list::kFetchAhead < count) {
      const Slot& ahead = slots_[i + draw_list::kFetchAhead];
      draw_list::FetchLines(ahead.component, 0, sizeof(SpriteRenderer));
      // An object's transform, flags and parent lie in its second 64 bytes.
      draw_list::FetchLines(ahead.object, 64, 128);
    }
    Slot& slot = slots_[i];
    const Component& c = *slot.component;
    const GameObject& o = *slot.object;
    // The scene lists only what is shown. What is not drawn keeps its key, which still orders it.
    if (!c.enabled || o.destroyed()) continue;
    Vec3 position;
    float rotation = 0.f;
    if (const GameObject* up = o.parent()) {
      if (up != parent) {
        parent = up;
        parentPosition = up->position();
        parentRotation = up->rotation();
      }
      position = o.PositionUnder(parentPosition, parentRotation);
      rotation = o.RotationUnder(parentRotation);
    } else {
      position = o.localPosition;
      rotation = o.localRotation;
    }
    const bool particles = c.kind() != ComponentKind::SpriteRenderer;
    const int sortingOrder = particles ? static_cast<const ParticleSystem&>(c).sortingOrder
                                       : static_cast<const SpriteRenderer&>(c).sortingOrder;
    // A z that is not a number never equals itself, so its order is always looked at again.
    moved = moved || sortingOrder != slot.sortingOrder || position.z != slot.z;
    slot.sortingOrder = sortingOrder;
    slot.z = position.z;
    if (particles) {
      draw_list::AddParticles(static_cast<const ParticleSystem&>(c), position.z, sink);
      continue;
    }
    const SpriteRenderer& r = static_cast<const SpriteRenderer&>(c);
    if (r.sprite != slot.sprite || draw_list::Bits(r.size) != slot.given) {
      slot.sprite = r.sprite;
      slot.given = draw_list::Bits(r.size);
      const Vec2 size = (r.size.x != 0.f || r.size.y != 0.f) ? r.size : draw_list::OwnSize(r.sprite);
      slot.size = (size.x != 0.f && size.y != 0.f) ? size : Vec2{};
    }
    if (slot.size.x != 0.f)
      sink.Add(WorldItem{r.sprite, r.color, {position.x, position.y}, slot.size, rotation, sortingOrder, position.z});
  }
  return moved;
}

}  // namespace lw::sdl
