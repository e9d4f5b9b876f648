// What the scene keeps for whoever draws it, so that a picture never has to walk every object:
//  - the world's drawables (sprite renderers and particle systems) of the live, shown objects,
//    in creation order (object, then its components), with a serial that changes whenever one is
//    added, goes, or is shown or hidden with its object. A picture asks only `enabled` (and
//    `destroyed`, as an object destroyed in a frame stays listed until the frame's end); what is
//    hidden (the land beyond a narrow screen's road) costs it nothing. The list is made again
//    from all the drawables at the first look after such a change;
//  - the UI tree as the drawing walks it: the shown objects with a RectTransform, a Button or a
//    Toggle, depth first from the roots in creation order, a parent before its children. It is
//    made again when a change can alter it (an object with UI at or below it shown, hidden,
//    reparented, created or destroyed, a UI component added), at the first look after the change;
//    a picture in which nothing of the kind changed reads it as it is.
//
// Owned by the Scene, which calls the hooks; everything here is main-thread only. Pointers in the
// lists are non-owning and valid until the end of the frame that destroys their object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace lw {

class Component;
class GameObject;
class RectTransform;
class Image;
class Label;

struct UiNode {
  const GameObject* object = nullptr;
  const RectTransform* rect = nullptr;  // the object's first of each, or null
  const Image* image = nullptr;
  const Label* label = nullptr;
  bool answers = false;  // has a Button or a Toggle, which tint it and everything below it
  // Nearest ancestor in the list with a RectTransform / that answers (-1: none).
  int rectParent = -1;
  int answerParent = -1;
};

class DrawLists {
 public:
  explicit DrawLists(const std::vector<std::unique_ptr<GameObject>>& objects);

  const std::vector<const Component*>& drawables() const;
  // Changes whenever the list does (a drawable added, gone, shown or hidden); never the same in
  // two scenes, so a reader can keep what it made from the list while the serial stays.
  std::uint64_t drawablesSerial() const { return drawablesSerial_; }
  const std::vector<UiNode>& shownUi() const;

 private:
  friend class Scene;
  friend class GameObject;
  void Added(const Component& component);
  void DropDestroyed();
  // A drawable came or went, or its object was shown or hidden.
  void DrawablesChanged() {
    drawablesDirty_ = true;
    drawablesSerial_ = NextSerial();
  }
  static std::uint64_t NextSerial();
  void UiChanged() { uiDirty_ = true; }
  static bool CreationOrder(const Component* a, const Component* b);
  void Walk(const GameObject& object, int rectParent, int answerParent) const;

  const std::vector<std::unique_ptr<GameObject>>& objects_;
  std::vector<const Component*> all_;  // of the live objects, shown or not
  mutable std::vector<const Component*> drawables_;
  mutable bool drawablesDirty_ = false;
  std::uint64_t drawablesSerial_ = 0;
  bool drawableDestroyed_ = false;
  mutable std::vector<UiNode> ui_;
  mutable bool uiDirty_ = true;
};

}  // namespace lw
