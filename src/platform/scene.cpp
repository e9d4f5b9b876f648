#include "platform/scene.h"

#include <algorithm>

namespace lw {

Scene::Scene(KeyValueStore& prefs, const AssetBank& assets, std::uint32_t seed)
    : prefs_(prefs), assets_(assets), seed_(seed), random_(seed), scheduler_(clock_), tweens_(clock_) {}

Scene::~Scene() {
  // Routines and tweens refer to components and objects: end them first.
  for (const auto& o : objects_)
    for (const auto& c : o->components_)
      if (c->hadRoutines_) scheduler_.StopAll(c.get());
  starting_.clear();
  updating_.clear();
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  GameObject& ref = CreateAsleep(std::move(name), parent);
  // Once the scene is awake, components added to a new object wake as they are added.
  ref.awake_ = awake_;
  return ref;
}

GameObject& Scene::CreateAsleep(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  if (parent) ref.SetParent(parent);
  return ref;
}

void Scene::Register(Component& component) {
  GameObject& owner = component.gameObject();
  switch (component.kind()) {
    case ComponentKind::SpriteRenderer:
    case ComponentKind::ParticleSystem:
      owner.drawsWorld_ = true;
      drawLists_.Added(component);
      break;
    case ComponentKind::RectTransform:
    case ComponentKind::Image:
    case ComponentKind::Label:
    case ComponentKind::Button:
    case ComponentKind::Toggle:
      if (!owner.ui_) {
        owner.ui_ = true;
        owner.CountUi(1);
      }
      drawLists_.UiChanged();
      break;
    default:
      break;
  }
  if (component.hasStart_ || component.hasUpdate_) starting_.push_back(&component);
  if (component.hasUpdate_) updating_.push_back(&component);
  if (component.collider_) {
    // Contacts use an object's first box, as GetComponent would find it.
    const GameObject& o = component.gameObject();
    for (const auto& other : o.components_)
      if (other.get() != &component && other->collider_) return;
    contacts_.Add(static_cast<BoxCollider&>(component));
  }
}

void Scene::WakeComponent(Component& component) {
  if (component.awake_) return;
  component.awake_ = true;
  component.Awake();
  GameObject& o = component.gameObject();
  if (component.enabled && o.activeInHierarchy() && !o.destroyed()) component.OnEnable();
}

void Scene::AwakeAll(GameObject* first) {
  awake_ = true;
  auto wake = [&](GameObject& o) {
    if (o.awake_) return;
    o.awake_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) WakeComponent(*o.components_[i]);
  };
  if (first) wake(*first);
  for (std::size_t i = 0; i < objects_.size(); ++i) wake(*objects_[i]);
}

GameObject* Scene::Instantiate(const Template& recipe, Vec3 position, GameObject* parent) {
  if (!recipe) return nullptr;
  // Asleep while the recipe builds it, so that its components wake with their fields set.
  GameObject& object = CreateAsleep(recipe.name, nullptr);
  object.listed = false;
  recipe.build(object);
  object.SetPosition(position);
  if (parent) object.SetParent(parent);
  if (awake_) {
    // Wake the new object and anything its recipe built below it.
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
      GameObject* o = pending.back();
      pending.pop_back();
      o->awake_ = true;
      for (std::size_t i = 0; i < o->components_.size(); ++i) WakeComponent(*o->components_[i]);
      for (GameObject* child : o->children_) pending.push_back(child);
    }
  }
  return &object;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  const bool wasShown = object.activeInHierarchy();
  object.destroyed_ = true;
  marked_.push_back(&object);
  if (object.uiBelow_ > 0) drawLists_.UiChanged();
  if (object.drawsWorld_) drawLists_.drawableDestroyed_ = true;
  if (wasShown && object.awake_)
    for (const auto& c : object.components_)
      if (c->enabled) c->OnDisable();
  for (GameObject* child : object.children_) Destroy(*child);
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindAny(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->name == name) return o.get();
  return nullptr;
}

void Scene::DestroyMarked() {
  if (marked_.empty()) return;
  // In creation order, which is the order of the ids and of objects_.
  std::sort(marked_.begin(), marked_.end(), [](const GameObject* a, const GameObject* b) { return a->id_ < b->id_; });
  // By index: a routine that ends here may mark more.
  std::uint64_t firstId = marked_.front()->id_;
  for (std::size_t i = 0; i < marked_.size(); ++i) {
    GameObject* o = marked_[i];
    firstId = std::min(firstId, o->id_);
    tweens_.Forget(*o);
    for (const auto& c : o->components_)
      if (c->hadRoutines_) scheduler_.StopAll(c.get());
    if (o->parent_ && !o->parent_->destroyed_) {
      if (o->uiBelow_ > 0) o->parent_->CountUi(-static_cast<std::int64_t>(o->uiBelow_));
      std::erase(o->parent_->children_, o);
    }
  }
  // The UI list went stale when these were marked (Destroy), and left them out when it was made
  // again; only the drawables still hold them.
  drawLists_.DropDestroyed();
  auto gone = [](const Component* c) { return c->gameObject().destroyed_; };
  std::erase_if(starting_, gone);
  std::erase_if(updating_, gone);
  contacts_.DropDestroyed();
  // Only from the first of them: the objects before it stay where they are.
  const auto first = std::lower_bound(objects_.begin(), objects_.end(), firstId,
                                      [](const auto& o, std::uint64_t id) { return o->id_ < id; });
  marked_.clear();
  objects_.erase(std::remove_if(first, objects_.end(), [](const auto& o) { return o->destroyed_; }), objects_.end());
}

void Scene::SetScreenSize(int width, int height) {
  if (width == input_.screenWidth && height == input_.screenHeight) return;
  input_.screenWidth = width;
  input_.screenHeight = height;
  screenResized.Raise();
}

void Scene::TakeInput(const InputState& input) {
  const int width = input_.screenWidth, height = input_.screenHeight;
  input_ = input;
  if (input.screenWidth != width || input.screenHeight != height) screenResized.Raise();
}

void Scene::RunPausedFrame(const InputState& input) {
  TakeInput(input);
  const std::size_t updating = updating_.size();
  for (std::size_t i = 0; i < updating; ++i) {
    Component* c = updating_[i];
    if (!c->started_ || !c->enabled || !c->updatesWhilePaused) continue;
    GameObject& o = c->gameObject();
    if (o.destroyed() || !o.activeInHierarchy()) continue;
    c->Update();
  }
  uiEvents_.Step(*this, input_);
  if (drawHook) drawHook();
  DestroyMarked();
  prefs_.Commit();
}

void Scene::RunFrame(const InputState& input) {
  if (paused_) {
    RunPausedFrame(input);
    return;
  }
  // 1. input of this frame
  clock_.Advance();
  TakeInput(input);
  // 2. Start of components that have not started (only those that exist now)
  const std::size_t waiting = starting_.size();
  bool anyStarted = false;
  for (std::size_t i = 0; i < waiting; ++i) {
    Component* c = starting_[i];
    if (c->started_ || !c->awake_ || !c->enabled) continue;
    GameObject& o = c->gameObject();
    if (o.destroyed() || !o.activeInHierarchy()) continue;
    c->started_ = true;
    anyStarted = true;
    c->Start();
  }
  if (anyStarted) std::erase_if(starting_, [](const Component* c) { return c->started_; });
  // 3. Update of every enabled, started component on a shown object; then UI presses. Those
  // added during this step have not started, so they wait for the next frame.
  const std::size_t updating = updating_.size();
  for (std::size_t i = 0; i < updating; ++i) {
    Component* c = updating_[i];
    if (!c->started_ || !c->enabled) continue;
    GameObject& o = c->gameObject();
    if (o.destroyed() || !o.activeInHierarchy()) continue;
    c->Update();
  }
  uiEvents_.Step(*this, input_);
  // 4. routines
  scheduler_.ResumeDue();
  // 5. tweens
  tweens_.Advance();
  // 6. contacts
  contacts_.Step();
  // 7. drawing
  if (drawHook) drawHook();
  // 8. end-of-frame routines
  scheduler_.ResumeEndOfFrame();
  // 9. destruction
  DestroyMarked();
  // 10. the store commits the frame's writes
  prefs_.Commit();
}

}  // namespace lw
