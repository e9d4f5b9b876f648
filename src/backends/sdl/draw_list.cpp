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

bool Shown(const GameObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

void AddSprite(const SpriteRenderer& r, std::vector<WorldItem>& out) {
  const GameObject& o = r.gameObject();
  const Vec2 size = (r.size.x != 0.f || r.size.y != 0.f) ? r.size : OwnSize(r.sprite);
  if (size.x == 0.f || size.y == 0.f) return;
  const Vec3 p = o.position();
  out.push_back({r.sprite, r.color, {p.x, p.y}, size, o.rotation(), r.sortingOrder, p.z});
}

void AddParticles(const ParticleSystem& ps, std::vector<WorldItem>& out) {
  const float z = ps.gameObject().position().z;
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

}  // namespace

void DrawList::WalkUi(const GameObject& o, Color tint, std::uint64_t hovered, std::uint64_t held) {
  if (o.destroyed() || !o.activeSelf()) return;
  const RectTransform* rect = nullptr;
  const Image* image = nullptr;
  const Label* label = nullptr;
  bool cannotAnswer = false;
  bool answers = false;
  for (const auto& component : o.components()) {
    const Component& c = *component;
    switch (c.kind()) {
      case ComponentKind::RectTransform:
        if (!rect) rect = static_cast<const RectTransform*>(&c);
        break;
      case ComponentKind::Image:
        if (!image) image = static_cast<const Image*>(&c);
        break;
      case ComponentKind::Label:
        if (!label) label = static_cast<const Label*>(&c);
        break;
      case ComponentKind::Button:
        cannotAnswer = cannotAnswer || !static_cast<const Button&>(c).interactable;
        answers = true;
        break;
      case ComponentKind::Toggle:
        cannotAnswer = cannotAnswer || !static_cast<const Toggle&>(c).interactable;
        answers = true;
        break;
      default:
        break;
    }
  }
  if (cannotAnswer)
    tint = Multiply(tint, kDimmed);
  else if (answers && o.id() == held && hovered == held)  // dragged off, it lets go of the look
    tint = Multiply(tint, kHeld);
  else if (answers && o.id() == hovered && held == 0)
    tint = Multiply(tint, kHovered);
  if (rect) {
    const bool drawImage = image && image->enabled;
    const bool drawLabel = label && label->enabled && !label->text.empty();
    if (drawImage || drawLabel) {
      const Rect canvas = rect->CanvasRect();
      if (drawImage)
        ui.push_back(
            {UiItem::Kind::Image, canvas, image->sprite, nullptr, Multiply(image->color, tint), image->preserveAspect});
      if (drawLabel) ui.push_back({UiItem::Kind::Label, canvas, nullptr, label, Multiply(label->color, tint), false});
    }
  }
  for (const GameObject* child : o.children()) WalkUi(*child, tint, hovered, held);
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

  for (const auto& object : scene.objects()) {
    const GameObject& o = *object;
    // Most objects are UI: find out what an object draws before asking whether it is shown.
    int shown = -1;
    for (const auto& component : o.components()) {
      if (!component->enabled) continue;
      const ComponentKind kind = component->kind();
      if (kind != ComponentKind::SpriteRenderer && kind != ComponentKind::ParticleSystem) continue;
      if (shown < 0) shown = Shown(o) ? 1 : 0;
      if (!shown) break;
      if (kind == ComponentKind::SpriteRenderer)
        AddSprite(static_cast<const SpriteRenderer&>(*component), world);
      else
        AddParticles(static_cast<const ParticleSystem&>(*component), world);
    }
  }
  // Creation order breaks the remaining ties; with it in the key, an in-place sort does what a
  // stable sort would, without the buffer a stable sort takes each picture.
  for (std::size_t i = 0; i < world.size(); ++i) world[i].sequence = static_cast<std::uint32_t>(i);
  std::sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });

  for (const auto& object : scene.objects())
    if (!object->parent()) WalkUi(*object, {1.f, 1.f, 1.f, 1.f}, scene.uiEvents().hovered(), scene.uiEvents().held());
}

}  // namespace lw::sdl
