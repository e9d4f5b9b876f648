#include "platform/contacts.h"

#include "platform/game_object.h"
#include "platform/sprite_renderer.h"

namespace lw {

namespace {
struct Box {
  GameObject* object;
  float minX, minY, maxX, maxY;
};

bool Alive(const GameObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

void Report(GameObject& self, GameObject& other) {
  for (const auto& component : self.components()) {
    if (!Alive(self) || !Alive(other)) return;
    component->OnContactBegin(other);
  }
}
}  // namespace

void ContactSystem::Step(const std::vector<GameObject*>& candidates) {
  std::vector<Box> boxes;
  for (GameObject* object : candidates) {
    if (!Alive(*object)) continue;
    auto* collider = object->GetComponent<BoxCollider>();
    if (!collider || !collider->enabled) continue;
    const Vec3 p = object->position();
    const float cx = p.x + collider->offset.x;
    const float cy = p.y + collider->offset.y;
    boxes.push_back({object, cx - collider->size.x / 2, cy - collider->size.y / 2, cx + collider->size.x / 2,
                     cy + collider->size.y / 2});
  }
  std::set<std::pair<std::uint64_t, std::uint64_t>> now;
  std::vector<std::pair<GameObject*, GameObject*>> began;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) continue;
      // By value: std::minmax of two temporaries would hand back dangling references.
      const std::pair<std::uint64_t, std::uint64_t> key = std::minmax({a.object->id(), b.object->id()});
      now.insert(key);
      if (!touching_.count(key)) began.emplace_back(a.object, b.object);
    }
  }
  touching_ = std::move(now);
  for (auto [a, b] : began) {
    if (!Alive(*a) || !Alive(*b)) continue;
    Report(*a, *b);
    Report(*b, *a);
  }
}

void ContactSystem::Forget(std::uint64_t objectId) {
  std::erase_if(touching_, [&](const auto& key) { return key.first == objectId || key.second == objectId; });
}

}  // namespace lw
