// Contacts between colliders: each pair of shown objects whose boxes start to overlap is
// reported once, in the frame in which the overlap begins, to every component of both objects
// (enabled or not), as long as both are still shown and not marked for destruction when their
// turn comes. Pairs are reported in a fixed order (by object creation), so runs repeat exactly.
//
// Each box is on a layer, and a table says which layers may touch (at first, all of them): a
// pair whose layers are kept apart is never tested, so whatever could never react to the other
// costs nothing in the step. Keeping two layers apart leaves every other pair, and the order in
// which those are reported, as it was.
//
// Only boxes that can touch are tested: each layer's boxes are kept sorted along y from frame
// to frame (the road moves them all together, so the order barely changes) and each is tested
// against those of the same or a touching layer that reach its height. The touching pairs are
// kept from one frame to the next.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lw {

class BoxCollider;
class GameObject;

class ContactSystem {
 public:
  static constexpr int kLayers = 8;

  // The first box collider of an object, as it is added (the scene calls this).
  void Add(BoxCollider& collider);
  void Step();
  // Lets go of the colliders of objects marked for destruction (end of frame).
  void DropDestroyed();

  // Whether boxes of layers `a` and `b` (either order) are tested against each other. Layers
  // outside 0 to kLayers - 1 count as the last.
  void SetTouching(int a, int b, bool touching);
  bool Touching(int a, int b) const;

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
  using Boxes = std::vector<Box>;
  static void SortAlongY(Boxes& boxes);
  void Sweep(const Boxes& boxes);
  void Sweep(const Boxes& first, const Boxes& second);
  void Test(const Box& a, const Box& b);

  std::array<std::uint32_t, kLayers> touches_ = [] {
    std::array<std::uint32_t, kLayers> all{};
    all.fill((1u << kLayers) - 1);
    return all;
  }();
  // The shown ones in the last step's order: by layer, then along y.
  std::vector<BoxCollider*> colliders_;
  std::vector<BoxCollider*> hidden_;   // scratch for the step
  std::array<Boxes, kLayers> layers_;  // scratch for the step
  std::vector<Pair> touching_;         // sorted by (first, second)
  std::vector<Pair> now_;              // scratch for the step
  std::vector<Pair> began_;            // scratch for the step
};

}  // namespace lw
