#include "backends/sdl/draw_list.h"

#include <algorithm>

#include "platform/scene.h"

namespace lw::sdl {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What Collect hands the world's items to: the list itself.
struct KeepInWorld {
  std::vector<WorldItem>& world;
  void Add(const WorldItem& item) { world.push_back(item); }
  void Restart() { world.clear(); }
};

}  // namespace

void DrawList::Collect(const Scene& scene) {
  CollectView(scene);
  KeepInWorld keep{world};
  CollectWorld(scene, keep);
  CollectUi(scene);
}

void DrawList::CollectView(const Scene& scene) {
  world.clear();
  ui.clear();
  hasCamera = false;
  background = {0.f, 0.f, 0.f, 1.f};
  if (const Camera* camera = scene.mainCamera) {
    const GameObject& o = camera->gameObject();
    hasCamera = true;
    background = camera->backgroundColor;
    const Vec3 p = o.position();
    cameraCentre = {p.x, p.y};
    orthographicSize = camera->orthographicSize;
  }
}

bool DrawList::TakeDrawables(const Scene& scene) {
  const DrawLists& lists = scene.drawLists();
  if (serial_ == lists.drawablesSerial()) return false;
  // A drawable came or went: start again from the scene's creation order, which is also
  // nearly the drawing order (most things are made in the order they lie on each other).
  serial_ = lists.drawablesSerial();
  const auto& drawables = lists.drawables();
  slots_.resize(drawables.size());
  for (std::size_t i = 0; i < drawables.size(); ++i)
    slots_[i] = Slot{
        .component = drawables[i], .object = &drawables[i]->gameObject(), .rank = static_cast<std::uint32_t>(i)};
  return true;
}

bool DrawList::SortSlots() {
  // Lower sortingOrder first, then farther (larger) z, then creation order. The keys move little
  // between pictures, so an insertion sort from the last order is nearly one pass; should they
  // have moved a lot, a full sort (no buffer) does the rest. Every key differs, so both give
  // the one order there is.
  auto before = [](const Slot& a, const Slot& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.rank < b.rank;
  };
  std::size_t moves = 0;
  const std::size_t budget = 4 * slots_.size() + 64;
  for (std::size_t i = 1; i < slots_.size() && moves <= budget; ++i) {
    if (!before(slots_[i], slots_[i - 1])) continue;
    const Slot moving = slots_[i];
    std::size_t j = i;
    for (; j > 0 && before(moving, slots_[j - 1]); --j) slots_[j] = slots_[j - 1];
    slots_[j] = moving;
    moves += i - j;
  }
  if (moves > budget) std::sort(slots_.begin(), slots_.end(), before);
  return moves > 0;
}

void DrawList::CollectUi(const Scene& scene) {
  const std::vector<UiNode>& nodes = scene.drawLists().shownUi();
  rects_.resize(nodes.size());
  tints_.resize(nodes.size());
  const std::uint64_t hovered = scene.uiEvents().hovered();
  const std::uint64_t held = scene.uiEvents().held();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& node = nodes[i];
    // A button or toggle tints itself and everything below it; the nearest one above passes its
    // tint down.
    Color tint = node.answerParent >= 0 ? tints_[static_cast<std::size_t>(node.answerParent)]
                                        : Color{1.f, 1.f, 1.f, 1.f};
    if (node.answers) {
      const GameObject& o = *node.object;
      bool cannotAnswer = false;
      for (const auto& component : o.components()) {
        const Component& c = *component;
        if (c.kind() == ComponentKind::Button)
          cannotAnswer = cannotAnswer || !static_cast<const Button&>(c).interactable;
        else if (c.kind() == ComponentKind::Toggle)
          cannotAnswer = cannotAnswer || !static_cast<const Toggle&>(c).interactable;
      }
      if (cannotAnswer)
        tint = Multiply(tint, kDimmed);
      else if (o.id() == held && hovered == held)  // dragged off, it lets go of the look
        tint = Multiply(tint, kHeld);
      else if (o.id() == hovered && held == 0)
        tint = Multiply(tint, kHovered);
    }
    tints_[i] = tint;
    if (!node.rect) continue;
    const Rect parent = node.rectParent >= 0 ? rects_[static_cast<std::size_t>(node.rectParent)]
                                             : Rect{0.f, 0.f, kCanvasWidth, kCanvasHeight};
    const Rect canvas = node.rect->CanvasRectIn(parent);
    rects_[i] = canvas;
    const Image* image = node.image;
    const Label* label = node.label;
    if (image && image->enabled)
      ui.push_back(
          {UiItem::Kind::Image, canvas, image->sprite, nullptr, Multiply(image->color, tint), image->preserveAspect});
    if (label && label->enabled && !label->text.empty())
      ui.push_back({UiItem::Kind::Label, canvas, nullptr, label, Multiply(label->color, tint), false});
  }
}

}  // namespace lw::sdl
