// Contacts between colliders: each pair of shown objects whose boxes start to overlap is
// reported once, in the frame in which the overlap begins, to every component of both objects
// (enabled or not), as long as both are still shown and not marked for destruction when their
// turn comes. Pairs are reported in a fixed order (by object creation), so runs repeat exactly.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace lw {

class GameObject;

class ContactSystem {
 public:
  void Step(const std::vector<GameObject*>& candidates);
  // Forgets pairs of an object that is going away, so a later object never inherits them.
  void Forget(std::uint64_t objectId);

 private:
  std::set<std::pair<std::uint64_t, std::uint64_t>> touching_;
};

}  // namespace lw
