/*
 * Keeps two lists for drawing and remakes each one only when it is read after a change. Hooks
 * merely set dirty flags, and the const readers do the rebuilding in mutable members. World
 * drawables are filtered from all_, which stays in creation order, while the UI list comes from a
 * walk down from the root objects.
 */
#include "platform/draw_lists.h"

#include <algorithm>
#include <atomic>

#include "platform/game_object.h"

namespace lw {

namespace {
bool DrawsWorld(ComponentKind kind) {
  return kind == ComponentKind::SpriteRenderer || kind == ComponentKind::ParticleSystem;
}

}  // namespace

// One counter serves all instances, so no two lists share a serial; being atomic, it stays unique
// across threads too.
std::uint64_t DrawLists::NextSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

bool DrawLists::CreationOrder(const Component* a, const Component* b) {
  const std::uint64_t ia = a->gameObject().id(), ib = b->gameObject().id();
  return ia != ib ? ia < ib : a->order_ < b->order_;
}

DrawLists::DrawLists(const std::vector<std::unique_ptr<GameObject>>& objects)
    : objects_(objects), drawablesSerial_(NextSerial()) {}

// The component's object, kind and order_ must be set before this call, as they decide its place.
// With drawables of objects 2, 5 and 9 listed, a new one on object 5 goes in before 9's.
void DrawLists::Added(const Component& component) {
  if (!DrawsWorld(component.kind())) return;
  // Nearly always the newest object's newest component; one added to an older object goes to
  // its place among them.
  if (all_.empty() || CreationOrder(all_.back(), &component))
    all_.push_back(&component);
  else
    all_.insert(std::upper_bound(all_.begin(), all_.end(), &component, CreationOrder), &component);
  DrawablesChanged();
}

void DrawLists::DropDestroyed() {
  if (drawableDestroyed_) {
    drawableDestroyed_ = false;
    std::erase_if(all_, [](const Component* c) { return c->gameObject().destroyed(); });
    // drawables_ still points at the removed components until this makes the next read rebuild it.
    DrawablesChanged();
  }
}

const std::vector<const Component*>& DrawLists::drawables() const {
  if (drawablesDirty_) {
    drawablesDirty_ = false;
    drawables_.clear();
    for (const Component* c : all_)
      if (c->gameObject().activeInHierarchy()) drawables_.push_back(c);
  }
  return drawables_;
}

const std::vector<UiNode>& DrawLists::shownUi() const {
  if (uiDirty_) {
    uiDirty_ = false;
    ui_.clear();
    for (const auto& object : objects_)
      if (!object->parent()) Walk(*object, -1, -1);
  }
  return ui_;
}

void DrawLists::Walk(const GameObject& o, int rectParent, int answerParent) const {
  // Hidden or destroyed: nothing below is drawn. Nothing with UI at or below: nothing to list.
  if (o.destroyed() || !o.activeSelf() || o.uiBelow_ == 0) return;
  UiNode node{&o};
  for (const auto& component : o.components()) {
    const Component& c = *component;
    switch (c.kind()) {
      case ComponentKind::RectTransform:
        if (!node.rect) node.rect = static_cast<const RectTransform*>(&c);
        break;
      case ComponentKind::Image:
        if (!node.image) node.image = static_cast<const Image*>(&c);
        break;
      case ComponentKind::Label:
        if (!node.label) node.label = static_cast<const Label*>(&c);
        break;
      case ComponentKind::Button:
      case ComponentKind::Toggle:
        node.answers = true;
        break;
      default:
        break;
    }
  }
  // An object without either gets no node and passes its own ancestors' indices on to its
  // children. A Button without a RectTransform at index 4, below a rect at 2, gives its children
  // rectParent 2 and answerParent 4. Links are indices because ui_ may reallocate as it grows.
  if (node.rect || node.answers) {
    const int self = static_cast<int>(ui_.size());
    node.rectParent = rectParent;
    node.answerParent = answerParent;
    ui_.push_back(node);
    if (node.rect) rectParent = self;
    if (node.answers) answerParent = self;
  }
  for (const GameObject* child : o.children()) Walk(*child, rectParent, answerParent);
}

}  // namespace lw
