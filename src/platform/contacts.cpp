/*
 * Finds boxes that begin to overlap and tells the components of both objects. A step gathers the
 * boxes by layer, sorts each layer by bottom edge, sweeps the layers allowed to touch, then
 * compares the sorted pairs with those of the step before. The order of colliders_ carries over to
 * keep the sorting cheap, and touching_ carries over to tell new overlaps from old ones.
 */
#include "platform/contacts.h"

#include <algorithm>
#include <iterator>

#include "platform/game_object.h"
#include "platform/sprite_renderer.h"

namespace lw {

namespace {
bool Alive(const GameObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

// Both objects are checked again before each component, because the handler just run may have
// hidden or destroyed either one.
void Report(GameObject& self, GameObject& other) {
  for (const auto& component : self.components()) {
    if (!Alive(self) || !Alive(other)) return;
    component->OnContactBegin(other);
  }
}

bool Before(const ContactSystem::Pair& x, const ContactSystem::Pair& y) {
  return x.first != y.first ? x.first < y.first : x.second < y.second;
}

// A negative layer counts as 0 and one past the end as 7, so the result can index the arrays and
// shift the masks.
int LayerOf(int layer) { return std::clamp(layer, 0, ContactSystem::kLayers - 1); }
}  // namespace

// Insertion sort: last frame's order is nearly this frame's, so this is about one pass.
void ContactSystem::SortAlongY(Boxes& boxes) {
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const Box box = boxes[i];
    std::size_t j = i;
    for (; j > 0 && boxes[j - 1].minY > box.minY; --j) boxes[j] = boxes[j - 1];
    boxes[j] = box;
  }
}

void ContactSystem::Add(BoxCollider& collider) { colliders_.push_back(&collider); }

// Must run while the destroyed objects still exist, since it reads them through their colliders.
// touching_ may keep pairs with stale pointers, but only their ids are compared.
void ContactSystem::DropDestroyed() {
  std::erase_if(colliders_, [](const BoxCollider* c) { return c->gameObject().destroyed(); });
}

// Writes both directions to keep the table symmetric: joining layers 1 and 3 sets bit 3 of entry 1
// and bit 1 of entry 3.
void ContactSystem::SetTouching(int a, int b, bool touching) {
  a = LayerOf(a);
  b = LayerOf(b);
  if (touching) {
    touches_[a] |= 1u << b;
    touches_[b] |= 1u << a;
  } else {
    touches_[a] &= ~(1u << b);
    touches_[b] &= ~(1u << a);
  }
}

bool ContactSystem::Touching(int a, int b) const { return (touches_[LayerOf(a)] >> LayerOf(b) & 1u) != 0; }

void ContactSystem::Test(const Box& a, const Box& b) {
  // Boxes that only share an edge count as overlapping: one ending at x = 2 meets one starting
  // there.
  if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) return;
  GameObject* x = &a.collider->gameObject();
  GameObject* y = &b.collider->gameObject();
  // The lower id goes first, so a pair has the same key in each step, whichever box the sweep met
  // first.
  if (y->id() < x->id()) std::swap(x, y);
  now_.push_back({x->id(), y->id(), x, y});
}

void ContactSystem::Sweep(const Boxes& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    // Sorted by the bottom edge: from the first box that starts above this one's top, none reach it.
    for (std::size_t j = i + 1; j < boxes.size() && !(a.maxY < boxes[j].minY); ++j) Test(a, boxes[j]);
  }
}

void ContactSystem::Sweep(const Boxes& first, const Boxes& second) {
  // Both along y at once: the box that starts lower is tested against the other list's boxes
  // not yet passed that reach its top, so each pair is met once, by the lower of the two.
  std::size_t i = 0, j = 0;
  while (i < first.size() && j < second.size()) {
    if (first[i].minY <= second[j].minY) {
      const Box& a = first[i++];
      for (std::size_t k = j; k < second.size() && !(a.maxY < second[k].minY); ++k) Test(a, second[k]);
    } else {
      const Box& b = second[j++];
      for (std::size_t k = i; k < first.size() && !(b.maxY < first[k].minY); ++k) Test(first[k], b);
    }
  }
}

void ContactSystem::Step() {
  for (Boxes& boxes : layers_) boxes.clear();
  hidden_.clear();
  for (BoxCollider* collider : colliders_) {
    GameObject& object = collider->gameObject();
    // A hidden or disabled collider forms no pairs, so an overlap still there in the step after it
    // returns counts as new.
    if (!Alive(object) || !collider->enabled) {
      hidden_.push_back(collider);
      continue;
    }
    const Vec3 p = object.position();
    const float cx = p.x + collider->offset.x;
    const float cy = p.y + collider->offset.y;
    layers_[LayerOf(collider->layer)].push_back({collider, cx - collider->size.x / 2, cy - collider->size.y / 2,
                                                 cx + collider->size.x / 2, cy + collider->size.y / 2});
  }
  colliders_.clear();
  for (Boxes& boxes : layers_) {
    SortAlongY(boxes);
    for (const Box& box : boxes) colliders_.push_back(box.collider);
  }
  colliders_.insert(colliders_.end(), hidden_.begin(), hidden_.end());

  now_.clear();
  for (int a = 0; a < kLayers; ++a) {
    if (layers_[a].empty()) continue;
    if (Touching(a, a)) Sweep(layers_[a]);
    for (int b = a + 1; b < kLayers; ++b)
      if (!layers_[b].empty() && Touching(a, b)) Sweep(layers_[a], layers_[b]);
  }
  std::sort(now_.begin(), now_.end(), Before);
  began_.clear();
  // Needs both lists sorted by Before; touching_ is the previous step's now_, sorted then. The
  // results are copied from now_, so their pointers are current.
  std::set_difference(now_.begin(), now_.end(), touching_.begin(), touching_.end(), std::back_inserter(began_), Before);
  touching_.swap(now_);
  for (const Pair& pair : began_) {
    if (!Alive(*pair.a) || !Alive(*pair.b)) continue;
    Report(*pair.a, *pair.b);
    Report(*pair.b, *pair.a);
  }
}

}  // namespace lw
