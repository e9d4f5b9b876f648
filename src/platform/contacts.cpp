/*
 * Finds the box pairs that began to overlap since the last step and tells the components of both
 * objects. A step turns the shown colliders into world boxes, sorts them by bottom edge, sweeps
 * upward for overlapping pairs and subtracts the pairs kept from the step before. Reports run
 * last, once the collider list and the touching pairs are settled.
 */
#include "platform/contacts.h"

#include <algorithm>
#include <iterator>

#include "platform/game_object.h"
#include "platform/sprite_renderer.h"

namespace lw {

namespace {
bool Alive(const GameObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

void Report(GameObject& self, GameObject& other) {
  for (const auto& component : self.components()) {
    // Asked again before each component, since the one before may have hidden or destroyed either
    // object.
    if (!Alive(self) || !Alive(other)) return;
    component->OnContactBegin(other);
  }
}

bool Before(const ContactSystem::Pair& x, const ContactSystem::Pair& y) {
  return x.first != y.first ? x.first < y.first : x.second < y.second;
}
}  // namespace

void ContactSystem::Add(BoxCollider& collider) { colliders_.push_back(&collider); }

void ContactSystem::DropDestroyed() {
  std::erase_if(colliders_, [](const BoxCollider* c) { return c->gameObject().destroyed(); });
}

void ContactSystem::Step() {
  boxes_.clear();
  hidden_.clear();
  for (BoxCollider* collider : colliders_) {
    GameObject& object = collider->gameObject();
    if (!Alive(object) || !collider->enabled) {
      hidden_.push_back(collider);
      continue;
    }
    const Vec3 p = object.position();
    const float cx = p.x + collider->offset.x;
    const float cy = p.y + collider->offset.y;
    boxes_.push_back({collider, cx - collider->size.x / 2, cy - collider->size.y / 2, cx + collider->size.x / 2,
                      cy + collider->size.y / 2});
  }
  // Insertion sort: last frame's order is nearly this frame's, so this is about one pass.
  for (std::size_t i = 1; i < boxes_.size(); ++i) {
    const Box box = boxes_[i];
    std::size_t j = i;
    for (; j > 0 && boxes_[j - 1].minY > box.minY; --j) boxes_[j] = boxes_[j - 1];
    boxes_[j] = box;
  }
  colliders_.clear();
  for (const Box& box : boxes_) colliders_.push_back(box.collider);
  colliders_.insert(colliders_.end(), hidden_.begin(), hidden_.end());

  now_.clear();
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const Box& a = boxes_[i];
    // Sorted by the bottom edge: from the first box that starts above this one's top, none reach it.
    for (std::size_t j = i + 1; j < boxes_.size() && !(a.maxY < boxes_[j].minY); ++j) {
      const Box& b = boxes_[j];
      // Strict comparisons make shared edges count: a box ending at x = 2 touches one starting at
      // x = 2.
      if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) continue;
      GameObject* x = &a.collider->gameObject();
      GameObject* y = &b.collider->gameObject();
      // Lower id first, so a pair reads the same whichever box lies lower and matches its entry
      // from the last step.
      if (y->id() < x->id()) std::swap(x, y);
      now_.push_back({x->id(), y->id(), x, y});
    }
  }
  std::sort(now_.begin(), now_.end(), Before);
  began_.clear();
  // Both lists are sorted by Before, as set_difference needs. It compares only ids, because last
  // step's pointers may be stale by now.
  std::set_difference(now_.begin(), now_.end(), touching_.begin(), touching_.end(), std::back_inserter(began_), Before);
  touching_.swap(now_);
  for (const Pair& pair : began_) {
    if (!Alive(*pair.a) || !Alive(*pair.b)) continue;
    Report(*pair.a, *pair.b);
    Report(*pair.b, *pair.a);
  }
}

}  // namespace lw
