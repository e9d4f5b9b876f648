// A scene object: name, tag, shown flag, place in the hierarchy, transform and components.
//
// Ownership: the Scene owns every GameObject and every Component; everything else holds plain
// non-owning pointers, valid until the object is destroyed at the end of a frame. A null pointer
// is a missing scene reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag;
  // Listed in the console's dump under `objects`; objects made from templates are not.
  bool listed = true;

  Scene& scene() const { return *scene_; }
  std::uint64_t id() const { return id_; }

  // Own shown flag; OnEnable / OnDisable run for every object whose shown-in-hierarchy state changes.
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and SetParent, so asking costs nothing.
  bool activeInHierarchy() const { return shown_; }
  bool destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Re-parents the object, keeping its world position (null: to the scene root).
  void SetParent(GameObject* parent);

  // Transform. Positions are world units; local values are relative to the parent, rotated with it.
  Vec3 position() const {
    // Inline for the usual objects, at the root or right below it (the road's objects).
    if (!parent_) return localPosition;
    if (!parent_->parent_) return Placed(parent_->localPosition, parent_->localRotation);
    return Placed(parent_->position(), parent_->rotation());
  }
  void SetPosition(Vec3 world) {
    if (!parent_)
      localPosition = world;
    else if (!parent_->parent_)
      PlaceAt(world, parent_->localPosition, parent_->localRotation);
    else
      PlaceAt(world, parent_->position(), parent_->rotation());
  }
  // Degrees about the screen axis, counterclockwise.
  float rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }
  // The same as position() and rotation(), given the parent's world position and rotation (for
  // whoever asks of many siblings at once).
  Vec3 PositionUnder(Vec3 parentPosition, float parentRotation) const { return Placed(parentPosition, parentRotation); }
  float RotationUnder(float parentRotation) const { return parentRotation + localRotation; }
  void SetRotation(float worldDegrees);
  Vec3 localPosition;
  float localRotation = 0.f;
  void Translate(Vec3 delta) {
    const Vec3 at = position();
    SetPosition({at.x + delta.x, at.y + delta.y, at.z + delta.z});
  }

  // Adds a component. Awake and OnEnable run when the object is awakened (scene assembly or
  // Instantiate), or at once when the object is already awake.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    static_assert(KindsOf<T>() <= 1, "a component is at most one of the engine's kinds");
    component->kind_ = KindOf<T>();
    // Known from the class, so the frame walks only the components that do something in it.
    component->hasStart_ = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    component->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    component->collider_ = std::is_base_of_v<BoxCollider, T>;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    if constexpr (IsKindClass<T>()) {
      // Every component of the class carries its kind (no class is two kinds), so no cast asks.
      for (const auto& c : components_)
        if (c->kind_ == KindOf<T>()) return static_cast<T*>(c.get());
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // This object, then its children depth first, shown objects only.
  template <class T>
  T* GetComponentInChildren() const {
    if (!activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class DrawLists;
  template <class T>
  static constexpr ComponentKind KindOf() {
    // Subclasses count as what they derive from.
    if constexpr (std::is_base_of_v<SpriteRenderer, T>) return ComponentKind::SpriteRenderer;
    if constexpr (std::is_base_of_v<ParticleSystem, T>) return ComponentKind::ParticleSystem;
    if constexpr (std::is_base_of_v<RectTransform, T>) return ComponentKind::RectTransform;
    if constexpr (std::is_base_of_v<Image, T>) return ComponentKind::Image;
    if constexpr (std::is_base_of_v<Label, T>) return ComponentKind::Label;
    if constexpr (std::is_base_of_v<Button, T>) return ComponentKind::Button;
    if constexpr (std::is_base_of_v<Toggle, T>) return ComponentKind::Toggle;
    if constexpr (std::is_base_of_v<BoxCollider, T>) return ComponentKind::BoxCollider;
    return ComponentKind::Other;
  }
  template <class T>
  static constexpr int KindsOf() {
    return std::is_base_of_v<SpriteRenderer, T> + std::is_base_of_v<ParticleSystem, T> +
           std::is_base_of_v<RectTransform, T> + std::is_base_of_v<Image, T> + std::is_base_of_v<Label, T> +
           std::is_base_of_v<Button, T> + std::is_base_of_v<Toggle, T> + std::is_base_of_v<BoxCollider, T>;
  }
  // One of the classes that give a kind, as such (a subclass has the kind too, so a look-up by
  // kind finds it as the cast would).
  template <class T>
  static constexpr bool IsKindClass() {
    return std::is_same_v<T, SpriteRenderer> || std::is_same_v<T, ParticleSystem> || std::is_same_v<T, RectTransform> ||
           std::is_same_v<T, Image> || std::is_same_v<T, Label> || std::is_same_v<T, Button> ||
           std::is_same_v<T, Toggle> || std::is_same_v<T, BoxCollider>;
  }
  // The local offset turned by the parent's world rotation, from the parent's world position.
  Vec3 Placed(Vec3 base, float parentDegrees) const {
    const Vec2 offset = Rotated(localPosition.x, localPosition.y, parentDegrees);
    return {base.x + offset.x, base.y + offset.y, base.z + localPosition.z};
  }
  // The local offset that puts this object at `world`, below a parent at `base` turned by
  // `parentDegrees`.
  void PlaceAt(Vec3 world, Vec3 base, float parentDegrees) {
    const Vec2 offset = Rotated(world.x - base.x, world.y - base.y, -parentDegrees);
    localPosition = {offset.x, offset.y, world.z - base.z};
  }
  static Vec2 Rotated(float x, float y, float degrees) {
    // Most parents are never turned: cos(±0) is exactly 1 and sin(±0) is the same zero, so the
    // sums below come out the same without the trigonometry.
    if (degrees == 0.f) return {x * 1.f - y * degrees, x * degrees + y * 1.f};
    return RotatedByAngle(x, y, degrees);
  }
  static Vec2 RotatedByAngle(float x, float y, float degrees);
  void Attach(std::unique_ptr<Component> component);
  // Recomputes the cached shown state of this object and everything below it.
  void RefreshShown();
  void CollectShownStates(std::vector<std::pair<GameObject*, bool>>& out);
  // Adds `delta` to the count of UI objects at or below this object and all its ancestors.
  void CountUi(std::int64_t delta);

  Scene* scene_;
  std::uint64_t id_;
  bool activeSelf_ = true;
  bool shown_ = true;
  bool destroyed_ = false;
  bool awake_ = false;
  bool ui_ = false;            // has a RectTransform, Image, Label, Button or Toggle
  bool drawsWorld_ = false;    // has a sprite renderer or a particle system
  std::uint32_t uiBelow_ = 0;  // objects with UI at or below this one (the drawing skips the rest)
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lw
