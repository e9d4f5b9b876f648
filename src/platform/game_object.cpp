/*
 * Keeps the cached state of the object tree in step when an object is shown, hidden or given
 * another parent. Visibility flows down from parent to children, while counts of UI objects flow
 * up through the ancestors. SetActive settles the flags of the whole subtree before it runs a
 * component callback, and the scene's draw lists are told when what they hold may have changed.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene.h"

namespace lw {

Vec2 GameObject::RotatedByAngle(float x, float y, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {x * c - y * s, x * s + y * c};
}

GameObject::GameObject(Scene& scene, std::string objectName, std::uint64_t id)
    : name(std::move(objectName)), scene_(&scene), id_(id) {}

GameObject::~GameObject() = default;

// Relies on the parent's flag being current, so each object settles its own before its children
// read it.
void GameObject::RefreshShown() {
  const bool was = shown_;
  shown_ = activeSelf_ && (!parent_ || parent_->shown_);
  if (shown_ != was && drawsWorld_) scene_->drawLists_.DrawablesChanged();
  for (GameObject* child : children_) child->RefreshShown();
}

void GameObject::CollectShownStates(std::vector<std::pair<GameObject*, bool>>& out) {
  out.emplace_back(this, shown_);
  for (GameObject* child : children_) child->CollectShownStates(out);
}

// The sum is made in 64 bits, so a negative delta subtracts: 5 with -2 leaves 3.
void GameObject::CountUi(std::int64_t delta) {
  for (GameObject* o = this; o; o = o->parent_) o->uiBelow_ = static_cast<std::uint32_t>(o->uiBelow_ + delta);
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  if (uiBelow_ > 0) scene_->drawLists_.UiChanged();
  // The states before the change go on the scene's stack of them: a callback below may show or
  // hide other objects, which stacks its own above ours and takes them off again.
  std::vector<std::pair<GameObject*, bool>>& before = scene_->shownBefore_;
  const std::size_t first = before.size();
  CollectShownStates(before);
  const std::size_t end = before.size();
  activeSelf_ = active;
  RefreshShown();
  if (!destroyed_) {
    for (std::size_t i = first; i < end; ++i) {
      // Copied, not referenced: a callback that stacks more states may reallocate the vector.
      const auto [object, wasShown] = before[i];
      const bool shown = object->shown_;
      if (shown == wasShown || !object->awake_) continue;
      for (const auto& component : object->components_) {
        if (!component->enabled) continue;
        if (shown)
          component->OnEnable();
        else
          component->OnDisable();
      }
    }
  }
  before.resize(first);
}

void GameObject::SetParent(GameObject* newParent) {
  // World values are read while the old parent still applies, then turned into local ones under
  // the new parent at the end.
  const Vec3 world = position();
  const float worldRotation = rotation();
  const std::int64_t ui = uiBelow_;
  if (parent_) {
    if (ui > 0) parent_->CountUi(-ui);
    std::erase(parent_->children_, this);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (ui > 0) parent_->CountUi(ui);
  }
  if (ui > 0) scene_->drawLists_.UiChanged();
  RefreshShown();
  SetPosition(world);
  SetRotation(worldRotation);
}

void GameObject::SetRotation(float worldDegrees) {
  // A world angle of 90 under a parent at 30 is stored as 60.
  localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& ref = *component;
  ref.order_ = static_cast<std::uint32_t>(components_.size());
  components_.push_back(std::move(component));
  scene_->Register(ref);
  if (awake_) scene_->WakeComponent(ref);
}

}  // namespace lw
