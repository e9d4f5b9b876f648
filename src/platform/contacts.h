// Contacts between colliders: each pair of shown objects whose boxes start to overlap is
// reported once, in the frame in which the overlap begins, to every component of both objects
// (enabled or not), as long as both are still shown and not marked for destruction when their
// turn comes. Pairs are reported in a fixed order (by object creation), so runs repeat exactly.
//
// Only boxes that can touch are tested: the boxes are kept sorted along y from frame to frame
// (the road moves them all together, so the order barely changes) and each is tested against
// those that reach its height. The touching pairs are kept from one frame to the next.
#pragma once

#include <cstdint>
#include <vector>

namespace lw {

class BoxCollider;
class GameObject;

class ContactSystem {
 public:
  // The first box collider of an object, as it is added (the scene calls this).
  void Add(BoxCollider& collider);
  void Step();
  // Lets go of the colliders of objects marked for destruction (end of frame).
  void DropDestroyed();

  struct Pair {
    std::uint64_t first = 0;  // the object made first
    std::uint64_t second = 0;
    GameObject* a = nullptr;  // valid only during the step that found the pair
    GameObject* b = nullptr;
  };

 private:
  struct Box {
    BoxCollider* collider;
    float minX, minY, maxX, maxY;
  };
  std::vector<BoxCollider*> colliders_;  // the shown ones in the last step's order along y
  std::vector<BoxCollider*> hidden_;     // scratch for the step
  std::vector<Box> boxes_;               // scratch for the step
  std::vector<Pair> touching_;           // sorted by (first, second)
  std::vector<Pair> now_;                // scratch for the step
  std::vector<Pair> began_;              // scratch for the step
};

}  // namespace lw
