#include "backends/sdl/draw_list.h"

#include <algorithm>

#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace lw::sdl {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vec2 OwnSize(const Sprite* sprite) {
  if (!sprite || sprite->pixelsPerUnit <= 0.f) return {};
  return {static_cast<float>(sprite->width) / sprite->pixelsPerUnit,
          static_cast<float>(sprite->height) / sprite->pixelsPerUnit};
}

void AddParticles(const ParticleSystem& ps, float z, std::vector<WorldItem>& out) {
  const float aspect = (ps.sprite && ps.sprite->width > 0)
                           ? static_cast<float>(ps.sprite->height) / static_cast<float>(ps.sprite->width)
                           : 1.f;
  for (const ParticleSystem::Particle& p : ps.particles()) {
    const float t = p.life > 0.f ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
    const float size = p.size * (1.f + (ps.endSizeScale - 1.f) * t);
    if (size <= 0.f) continue;
    out.push_back({ps.sprite,
                   Lerp(ps.startColor, ps.endColor, t),
                   p.position,
                   {size, size * aspect},
                   p.angle,
                   ps.sortingOrder,
                   z});
  }
}

// The drawables and their objects lie all over the heap, and a picture comes to them after the
// frame's other work (in a software window, the rasterizing of the last picture) has pushed them
// out of the caches: they are asked for a few slots ahead, so that the waits for memory overlap
// instead of coming one after another.
constexpr std::size_t kFetchAhead = 8;

// The cache lines of bytes `from` to `to` of `p`: its first and last, as the span is no longer
// than a line and a bit and the heap aligns to 16 bytes.
template <class T>
void FetchLines(const T* p, std::size_t from, std::size_t to) {
  const char* bytes = reinterpret_cast<const char*>(p);
  __builtin_prefetch(bytes + from);
  __builtin_prefetch(bytes + to - 1);
}

}  // namespace

void DrawList::FetchAhead(const Slot& slot) {
  FetchLines(slot.component, 0, sizeof(SpriteRenderer));
  // An object's transform, flags and parent lie in its second 64 bytes.
  FetchLines(slot.object, 64, 128);
}

void DrawList::Collect(const Scene& scene) {
  world.clear();
  ui.clear();
  hasCamera = false;
  background = {0.f, 0.f, 0.f, 1.f};
  if (const Camera* camera = scene.mainCamera) {
    const GameObject& o = camera->gameObject();
    hasCamera = true;
    background = camera->backgroundColor;
    const Vec3 p = o.position();
    cameraCentre = {p.x, p.y};
    orthographicSize = camera->orthographicSize;
  }
  CollectWorld(scene);
  CollectUi(scene);
}

void DrawList::CollectWorld(const Scene& scene) {
  const DrawLists& lists = scene.drawLists();
  bool fresh = false;
  if (serial_ != lists.drawablesSerial()) {
    // A drawable came or went: start again from the scene's creation order, which is also
    // nearly the drawing order (most things are made in the order they lie on each other).
    serial_ = lists.drawablesSerial();
    fresh = true;
    const auto& drawables = lists.drawables();
    slots_.resize(drawables.size());
    for (std::size_t i = 0; i < drawables.size(); ++i)
      slots_[i] = Slot{drawables[i], &drawables[i]->gameObject(), static_cast<std::uint32_t>(i), 0, 0.f};
  }
  // The keys seldom move between pictures (the road's objects slide, they do not change
  // layers), so the items go out in the last picture's order as they are read; only when a key
  // moved and the order no longer holds are they read again in the order put right.
  if ((AddWorldItems() || fresh) && SortSlots()) {
    world.clear();
    AddWorldItems();
  }
}

bool DrawList::AddWorldItems() {
  bool moved = false;
  // Siblings (the road's objects) come one after another: their parent's place is worked out once.
  const GameObject* parent = nullptr;
  Vec3 parentPosition;
  float parentRotation = 0.f;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) FetchAhead(slots_[i + kFetchAhead]);
    Slot& slot = slots_[i];
    const Component& c = *slot.component;
    const GameObject& o = *slot.object;
    // What is not drawn keeps its key, which still orders it.
    if (!c.enabled || !o.activeInHierarchy() || o.destroyed()) continue;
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
      AddParticles(static_cast<const ParticleSystem&>(c), position.z, world);
      continue;
    }
    const SpriteRenderer& r = static_cast<const SpriteRenderer&>(c);
    const Vec2 size = (r.size.x != 0.f || r.size.y != 0.f) ? r.size : OwnSize(r.sprite);
    if (size.x != 0.f && size.y != 0.f)
      world.push_back({r.sprite, r.color, {position.x, position.y}, size, rotation, sortingOrder, position.z});
  }
  return moved;
}

bool DrawList::SortSlots() {
  // Lower sortingOrder first, then farther (larger) z, then creation order. The keys move little
  // between pictures, so an insertion sort from the last order is nearly one pass; should they
  // have moved a lot, a full sort (no buffer) does the rest. Every key differs, so both give
  // the one order there is.
  auto before = [](const Slot& a, const Slot& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.rank < b.rank;
  };
  std::size_t moves = 0;
  const std::size_t budget = 4 * slots_.size() + 64;
  for (std::size_t i = 1; i < slots_.size() && moves <= budget; ++i) {
    if (!before(slots_[i], slots_[i - 1])) continue;
    const Slot moving = slots_[i];
    std::size_t j = i;
    for (; j > 0 && before(moving, slots_[j - 1]); --j) slots_[j] = slots_[j - 1];
    slots_[j] = moving;
    moves += i - j;
  }
  if (moves > budget) std::sort(slots_.begin(), slots_.end(), before);
  return moves > 0;
}

void DrawList::CollectUi(const Scene& scene) {
  const std::vector<UiNode>& nodes = scene.drawLists().shownUi();
  rects_.resize(nodes.size());
  tints_.resize(nodes.size());
  const std::uint64_t hovered = scene.uiEvents().hovered();
  const std::uint64_t held = scene.uiEvents().held();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& node = nodes[i];
    // A button or toggle tints itself and everything below it; the nearest one above passes its
    // tint down.
    Color tint = node.answerParent >= 0 ? tints_[static_cast<std::size_t>(node.answerParent)]
                                        : Color{1.f, 1.f, 1.f, 1.f};
    if (node.answers) {
      const GameObject& o = *node.object;
      bool cannotAnswer = false;
      for (const auto& component : o.components()) {
        const Component& c = *component;
        if (c.kind() == ComponentKind::Button)
          cannotAnswer = cannotAnswer || !static_cast<const Button&>(c).interactable;
        else if (c.kind() == ComponentKind::Toggle)
          cannotAnswer = cannotAnswer || !static_cast<const Toggle&>(c).interactable;
      }
      if (cannotAnswer)
        tint = Multiply(tint, kDimmed);
      else if (o.id() == held && hovered == held)  // dragged off, it lets go of the look
        tint = Multiply(tint, kHeld);
      else if (o.id() == hovered && held == 0)
        tint = Multiply(tint, kHovered);
    }
    tints_[i] = tint;
    if (!node.rect) continue;
    const Rect parent = node.rectParent >= 0 ? rects_[static_cast<std::size_t>(node.rectParent)]
                                             : Rect{0.f, 0.f, kCanvasWidth, kCanvasHeight};
    const Rect canvas = node.rect->CanvasRectIn(parent);
    rects_[i] = canvas;
    const Image* image = node.image;
    const Label* label = node.label;
    if (image && image->enabled)
      ui.push_back(
          {UiItem::Kind::Image, canvas, image->sprite, nullptr, Multiply(image->color, tint), image->preserveAspect});
    if (label && label->enabled && !label->text.empty())
      ui.push_back({UiItem::Kind::Label, canvas, nullptr, label, Multiply(label->color, tint), false});
  }
}

}  // namespace lw::sdl
