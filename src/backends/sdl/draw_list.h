// What a frame's picture is made of, in the order it is drawn, taken from the scene without
// touching SDL (so the order can be tested and its cost measured on its own).
//
// The fixed drawing order of a picture:
//  1. black over the whole screen (the bars above and below the 9:16 view);
//  2. the camera's background colour over the view and, on a wide screen, across its sides;
//  3. world items: sprite renderers and particles, lower sortingOrder first, then farther z
//     (larger z) first, then creation order; the world alone reaches into the sides;
//  4. the UI, on the 9:16 view only: every RectTransform with an Image or a Label, depth first
//     from the scene's roots in creation order, a parent before its children, so later siblings
//     lie on top.
// Both come from the lists the scene keeps (platform/draw_lists.h), not from a walk of every
// object; the world's order is kept from one picture to the next and only put right when the
// sorting keys moved.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"

namespace lw {
class Component;
class GameObject;
class Scene;
class Label;
struct Sprite;
}  // namespace lw

namespace lw::sdl {

struct WorldItem {
  const Sprite* sprite = nullptr;  // null: a plain box of `color`
  Color color;
  Vec2 centre;        // world units
  Vec2 size;          // world units
  float angle = 0.f;  // degrees, counterclockwise
  int sortingOrder = 0;
  float z = 0.f;
};

struct UiItem {
  enum class Kind { Image, Label };
  Kind kind = Kind::Image;
  Rect rect;                       // canvas units, y up
  const Sprite* sprite = nullptr;  // images; null draws a plain rectangle
  const Label* label = nullptr;    // labels
  Color color;                     // tint, already dimmed for a button that cannot answer
  bool preserveAspect = false;
};

// How much a button (or toggle) that cannot answer is dimmed, with everything on it.
inline constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 0.85f};
// A button that can answer lights up under the pointer and darkens while a press on it is held.
inline constexpr Color kHovered{1.14f, 1.14f, 1.14f, 1.f};
inline constexpr Color kHeld{0.74f, 0.74f, 0.74f, 1.f};

struct DrawList {
  Color background{0.f, 0.f, 0.f, 1.f};
  Vec2 cameraCentre;
  float orthographicSize = 12.f;
  bool hasCamera = false;
  std::vector<WorldItem> world;
  std::vector<UiItem> ui;

  // Refills the list from the scene (keeping the vectors' storage between frames, so a picture
  // allocates nothing once they have grown).
  void Collect(const Scene& scene);

 private:
  // A drawable of the scene with its sorting key as of the last picture that drew it.
  struct Slot {
    const Component* component = nullptr;
    const GameObject* object = nullptr;  // the component's, kept so both can be fetched ahead at once
    std::uint32_t rank = 0;              // place in the scene's list: creation order, which breaks ties
    int sortingOrder = 0;
    float z = 0.f;
  };
  void CollectWorld(const Scene& scene);
  // Appends what the drawn slots draw, in the slots' order, and takes their keys afresh; true
  // when a key moved since its slot was last drawn.
  bool AddWorldItems();
  // Puts the slots in drawing order; true when that moved any.
  bool SortSlots();
  static void FetchAhead(const Slot& slot);
  void CollectUi(const Scene& scene);

  std::uint64_t serial_ = 0;  // of the scene's drawables the slots were made from
  std::vector<Slot> slots_;   // in the order of the last picture
  std::vector<Rect> rects_;   // per UI node of this picture: canvas rectangle, tint
  std::vector<Color> tints_;
};

}  // namespace lw::sdl
