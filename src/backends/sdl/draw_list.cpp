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
    out.push_back({ps.sprite, Lerp(ps.startColor, ps.endColor, t), p.position, {size, size * aspect}, p.angle,
                   ps.sortingOrder, z});
  }
}

bool CannotAnswer(const GameObject& o) {
  if (const auto* button = o.GetComponent<Button>(); button && !button->interactable) return true;
  if (const auto* toggle = o.GetComponent<Toggle>(); toggle && !toggle->interactable) return true;
  return false;
}

void WalkUi(const GameObject& o, Color tint, std::vector<UiItem>& out) {
  if (o.destroyed() || !o.activeSelf()) return;
  if (CannotAnswer(o)) tint = Multiply(tint, kDimmed);
  if (const auto* rect = o.GetComponent<RectTransform>()) {
    const auto* image = o.GetComponent<Image>();
    const auto* label = o.GetComponent<Label>();
    if ((image && image->enabled) || (label && label->enabled)) {
      const Rect canvas = rect->CanvasRect();
      if (image && image->enabled)
        out.push_back({UiItem::Kind::Image, canvas, image->sprite, nullptr, Multiply(image->color, tint),
                       image->preserveAspect});
      if (label && label->enabled && !label->text.empty())
        out.push_back({UiItem::Kind::Label, canvas, nullptr, label, Multiply(label->color, tint), false});
    }
  }
  for (const GameObject* child : o.children()) WalkUi(*child, tint, out);
}

}  // namespace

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
    if (!Shown(o)) continue;
    for (const auto& component : o.components()) {
      if (!component->enabled) continue;
      if (const auto* r = dynamic_cast<const SpriteRenderer*>(component.get())) AddSprite(*r, world);
      else if (const auto* ps = dynamic_cast<const ParticleSystem*>(component.get())) AddParticles(*ps, world);
    }
  }
  // Stable, so creation order breaks the remaining ties.
  std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.z > b.z;
  });

  for (const auto& object : scene.objects())
    if (!object->parent()) WalkUi(*object, {1.f, 1.f, 1.f, 1.f}, ui);
}

}  // namespace lw::sdl
