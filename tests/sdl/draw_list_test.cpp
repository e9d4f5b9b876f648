// The draw list comes from the lists the scene keeps as it changes. Here it is held against a
// plain walk of every object, made afresh for each picture, over scenes that change at random:
// objects shown, hidden, reparented, created, destroyed in the middle of a frame, components
// added to old objects, sorting keys, positions, tints and texts changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "backends/sdl/draw_list.h"
#include "engine/engine_fixture.h"
#include "platform/particle_system.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace lw::testing {
namespace {

using sdl::DrawList;
using sdl::UiItem;
using sdl::WorldItem;

// Multiplies channel by channel, alpha included, so a white opaque tint leaves a colour as it is.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The model: every object visited each picture, the world sorted stably in creation order, the UI
// walked from the roots with each rectangle worked out through its parents.
struct Walked {
  std::vector<WorldItem> world;
  std::vector<UiItem> ui;
};

// The tint goes down by value: a dimmed or lit control colours its whole subtree while its
// siblings keep the parent's tint. Items are added before the children are visited, so a parent
// lies under its children in the list.
void WalkUi(const GameObject& o, Color tint, std::uint64_t hovered, std::uint64_t held, std::vector<UiItem>& out) {
  // Returning here drops the whole subtree, so children of a hidden object are left out even if
  // they are active themselves.
  if (o.destroyed() || !o.activeSelf()) return;
  const auto* rect = o.GetComponent<RectTransform>();
  const auto* image = o.GetComponent<Image>();
  const auto* label = o.GetComponent<Label>();
  // An object may carry several controls; a single one that is not interactable is enough to dim
  // it.
  bool answers = false, cannotAnswer = false;
  for (const auto& c : o.components()) {
    if (const auto* b = dynamic_cast<const Button*>(c.get())) answers = true, cannotAnswer |= !b->interactable;
    if (const auto* t = dynamic_cast<const Toggle*>(c.get())) answers = true, cannotAnswer |= !t->interactable;
  }
  // The order of the tests sets the priority: dimmed beats held, held beats hovered. If object 7
  // is held while the pointer is over object 9, neither is lit: 7 is no longer hovered, and 9 gets
  // no hover tint while something is held.
  if (cannotAnswer)
    tint = Times(tint, sdl::kDimmed);
  else if (answers && o.id() == held && hovered == held)
    tint = Times(tint, sdl::kHeld);
  else if (answers && o.id() == hovered && held == 0)
    tint = Times(tint, sdl::kHovered);
  // Without a rectangle the object draws nothing itself, but its children are still walked. The
  // image goes in before the label, so the text lies on top.
  if (rect) {
    const Rect r = rect->CanvasRect();
    if (image && image->enabled)
      out.push_back({UiItem::Kind::Image, r, image->sprite, nullptr, Times(image->color, tint), image->preserveAspect});
    if (label && label->enabled && !label->text.empty())
      out.push_back({UiItem::Kind::Label, r, nullptr, label, Times(label->color, tint), false});
  }
  for (const GameObject* child : o.children()) WalkUi(*child, tint, hovered, held, out);
}

// Rebuilds both lists from nothing and keeps no state between calls, so a change the kept list
// missed cannot be missed here as well.
Walked Walk(const Scene& scene) {
  Walked w;
  for (const auto& object : scene.objects()) {
    const GameObject& o = *object;
    if (o.destroyed() || !o.activeInHierarchy()) continue;
    for (const auto& c : o.components()) {
      if (!c->enabled) continue;
      if (const auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
        Vec2 size = r->size;
        // A size of zero both ways means the sprite's own size in world units: 30 by 40 pixels at
        // 100 pixels per unit would give 0.3 by 0.4.
        if (size.x == 0.f && size.y == 0.f && r->sprite)
          size = {static_cast<float>(r->sprite->width) / r->sprite->pixelsPerUnit,
                  static_cast<float>(r->sprite->height) / r->sprite->pixelsPerUnit};
        // One zero side gets no such fallback and draws nothing, nor does a renderer with neither
        // size nor sprite. A renderer with a size but no sprite stays in the list.
        if (size.x == 0.f || size.y == 0.f) continue;
        const Vec3 p = o.position();
        w.world.push_back({r->sprite, r->color, {p.x, p.y}, size, o.rotation(), r->sortingOrder, p.z});
      } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
        const float aspect = ps->sprite ? static_cast<float>(ps->sprite->height) / static_cast<float>(ps->sprite->width)
                                        : 1.f;
        for (const auto& p : ps->particles()) {
          // The share of its life a particle has used, held to 0..1. A life of zero counts as used
          // up, which also avoids dividing by zero.
          const float t = p.life > 0.f ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
          // Goes from the full size to endSizeScale times it: size 2 with a scale of 0.5 is 1.5 at
          // half life.
          const float size = p.size * (1.f + (ps->endSizeScale - 1.f) * t);
          if (size <= 0.f) continue;
          const Color colour{ps->startColor.r + (ps->endColor.r - ps->startColor.r) * t,
                             ps->startColor.g + (ps->endColor.g - ps->startColor.g) * t,
                             ps->startColor.b + (ps->endColor.b - ps->startColor.b) * t,
                             ps->startColor.a + (ps->endColor.a - ps->startColor.a) * t};
          // The particle's position is taken as it stands, without adding the object's; the object
          // lends only its z for sorting.
          w.world.push_back(
              {ps->sprite, colour, p.position, {size, size * aspect}, p.angle, ps->sortingOrder, o.position().z});
        }
      }
    }
  }
  // Lower sortingOrder comes first, then larger z. Items equal in both must keep creation order,
  // since the lists are compared index by index; an unstable sort could report differences that
  // are not there.
  std::stable_sort(w.world.begin(), w.world.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.z > b.z;
  });
  // Starts from the roots alone because WalkUi goes down by itself; starting at children too would
  // list them twice.
  for (const auto& object : scene.objects())
    if (!object->parent())
      WalkUi(*object, {1.f, 1.f, 1.f, 1.f}, scene.uiEvents().hovered(), scene.uiEvents().held(), w.ui);
  return w;
}

// Compares bits, not values: 0 and -0 differ, and a NaN equals an identical NaN. The kept list
// must therefore reach exactly the same floats, not merely close ones.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const Color& a, const Color& b) {
  return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}
bool Same(const WorldItem& a, const WorldItem& b) {
  return a.sprite == b.sprite && Same(a.color, b.color) && Same(a.centre.x, b.centre.x) &&
         Same(a.centre.y, b.centre.y) && Same(a.size.x, b.size.x) && Same(a.size.y, b.size.y) &&
         Same(a.angle, b.angle) && a.sortingOrder == b.sortingOrder && Same(a.z, b.z);
}
// Labels are compared by address, so what a label says is not checked here; a text matters only by
// being empty or not, which adds or removes an item.
bool Same(const UiItem& a, const UiItem& b) {
  return a.kind == b.kind && Same(a.rect.x, b.rect.x) && Same(a.rect.y, b.rect.y) && Same(a.rect.w, b.rect.w) &&
         Same(a.rect.h, b.rect.h) && a.sprite == b.sprite && a.label == b.label && Same(a.color, b.color) &&
         a.preserveAspect == b.preserveAspect;
}

// Returns the first difference, or "" when the kept list draws what the walk draws.
std::string Compare(const DrawList& kept, const Walked& walked) {
  // The sizes are compared first so that the index loop stays inside both lists.
  if (kept.world.size() != walked.world.size())
    return "world: " + std::to_string(kept.world.size()) + " items, the walk " + std::to_string(walked.world.size());
  for (std::size_t i = 0; i < kept.world.size(); ++i)
    if (!Same(kept.world[i], walked.world[i])) return "world item " + std::to_string(i) + " differs";
  if (kept.ui.size() != walked.ui.size())
    return "ui: " + std::to_string(kept.ui.size()) + " items, the walk " + std::to_string(walked.ui.size());
  for (std::size_t i = 0; i < kept.ui.size(); ++i)
    if (!Same(kept.ui[i], walked.ui[i])) return "ui item " + std::to_string(i) + " differs";
  return "";
}

// A scene that changes at random, inside its frames (from a component's Update) and between them.
class Churn {
 public:
  // The seed fixes the sequence of choices, so a seed named in a failure can be run again.
  explicit Churn(std::uint32_t seed) : rng_(seed) {
    for (int i = 0; i < 4; ++i) {
      Sprite sprite;
      sprite.name = "s" + std::to_string(i);
      sprite.width = 20 + 10 * i;
      sprite.height = 40;
      sprites_.push_back(&world_.assets.AddSprite(std::move(sprite)));
    }
    GameObject& driver = world_.scene.CreateObject("driver");
    // The callback holds this, so a Churn must stay where it was built. It makes six changes in
    // each update of the driver.
    driver.AddComponent<Probe>().onUpdate = [this](Probe&) { Change(6, true); };
    world_.scene.AwakeAll();
    for (int i = 0; i < 24; ++i) Create();
  }

  Scene& scene() { return world_.scene; }
  void Frame() { world_.Frames(1); }
  // Between frames too: what a console command or a test does to the scene.
  void ChangeBetweenFrames() { Change(4, false); }
  int destroyedMidFrame = 0;

 private:
  // Gives 0 to n - 1. n must be at least 1, so callers check for an empty list before picking from
  // it.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // Destroyed objects can still be in the scene's list until the frame ends, so they are filtered
  // out. The driver is left out too: hiding or destroying it would stop the changes inside frames.
  std::vector<GameObject*> Live() {
    std::vector<GameObject*> live;
    for (const auto& o : world_.scene.objects())
      if (!o->destroyed() && o->name != "driver") live.push_back(o.get());
    return live;
  }

  void AddSome(GameObject& o) {
    switch (Pick(7)) {
      case 0: {
        auto& r = o.AddComponent<RectTransform>();
        // The minimum anchors stay at or below 0.5 and the maximum at or above it, so they cannot
        // cross.
        r.anchorMin = {Between(0.f, 0.5f), Between(0.f, 0.5f)};
        r.anchorMax = {Between(0.5f, 1.f), Between(0.5f, 1.f)};
        r.anchoredPosition = {Between(-50.f, 50.f), Between(-50.f, 50.f)};
        r.sizeDelta = {Between(-20.f, 80.f), Between(-20.f, 80.f)};
        break;
      }
      case 1: {
        auto& image = o.AddComponent<Image>();
        image.sprite = Chance(20) ? nullptr : sprites_[static_cast<std::size_t>(Pick(4))];
        image.color = {Between(0.f, 1.f), 1.f, 0.5f, 1.f};
        break;
      }
      case 2:
        o.AddComponent<Label>().text = Chance(30) ? "" : "t" + std::to_string(Pick(9));
        break;
      case 3:
        if (Chance(50))
          o.AddComponent<Button>().interactable = Chance(60);
        else
          o.AddComponent<Toggle>().interactable = Chance(60);
        break;
      case 4:
      // Two of the seven picks lead here, so sprite renderers turn up twice as often as each other
      // kind.
      case 5: {
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = Chance(15) ? nullptr : sprites_[static_cast<std::size_t>(Pick(4))];
        // A fifth of these sizes have zero height, which exercises the case where Walk skips the
        // renderer.
        if (Chance(30)) r.size = {Between(0.f, 2.f), Chance(20) ? 0.f : Between(0.2f, 2.f)};
        // Just -1, 0 or 1, so ties are frequent and z and creation order get to decide.
        r.sortingOrder = Pick(3) - 1;
        break;
      }
      default: {
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.sprite = sprites_[static_cast<std::size_t>(Pick(4))];
        ps.burst = 1 + Pick(4);
        ps.sortingOrder = Pick(3) - 1;
        // Seeded from the run's own generator, so the particles repeat with the seed as well.
        ps.UseOwnRandom(static_cast<std::uint32_t>(Pick(1000)));
        ps.Play();
        break;
      }
    }
  }

  // The parent is picked before the object exists, so it cannot be its own parent. A picked parent
  // may be hidden, in which case the new object starts out hidden with it.
  void Create() {
    std::vector<GameObject*> live = Live();
    GameObject* parent = (live.empty() || Chance(25))
                             ? nullptr
                             : live[static_cast<std::size_t>(Pick(static_cast<int>(live.size())))];
    GameObject& o = world_.scene.CreateObject("o" + std::to_string(made_++), parent);
    o.SetPosition({Between(-5.f, 5.f), Between(-9.f, 9.f), static_cast<float>(Pick(3))});
    if (Chance(40)) {  // most of a game's objects are UI
      o.AddComponent<RectTransform>().sizeDelta = {Between(10.f, 200.f), Between(10.f, 200.f)};
      o.AddComponent<Image>().sprite = sprites_[static_cast<std::size_t>(Pick(4))];
    }
    for (int n = 1 + Pick(3); n > 0; --n) AddSome(o);
  }

  // Counts top as below itself, and gives false for null, so a move to the root is always allowed.
  static bool Below(const GameObject* o, const GameObject* top) {
    for (; o; o = o->parent())
      if (o == top) return true;
    return false;
  }

  // midFrame affects only the count of destroyed objects; the changes are drawn the same way in
  // both cases.
  void Change(int count, bool midFrame) {
    for (; count > 0; --count) {
      // Collected afresh for each change, because the one before may have created or destroyed
      // objects.
      std::vector<GameObject*> live = Live();
      // Below six live objects a change always creates one, so the scene cannot run empty.
      if (live.size() < 6) {
        Create();
        continue;
      }
      GameObject& o = *live[static_cast<std::size_t>(Pick(static_cast<int>(live.size())))];
      switch (Pick(10)) {
        case 0:
          Create();
          break;
        case 1:
          AddSome(o);  // a component added to an old object
          break;
        case 2:
          o.SetActive(!o.activeSelf());
          break;
        case 3: {
          GameObject* parent = Chance(20) ? nullptr
                                          : live[static_cast<std::size_t>(Pick(static_cast<int>(live.size())))];
          // Putting an object under itself or its own descendant would close a loop in the tree,
          // so such a pick is dropped.
          if (!Below(parent, &o)) o.SetParent(parent);
          break;
        }
        case 4:
          // About 4 changes in 100 destroy something. At six changes a frame, 300 frames give some
          // 72 destroyed mid-frame, well above the 10 the test asks for.
          if (Chance(40)) {
            if (midFrame && !o.destroyed()) ++destroyedMidFrame;
            world_.scene.Destroy(o);
          }
          break;
        case 5:
          // Half the moves keep z, so the position changes while the sorting key does not.
          o.SetPosition(
              {Between(-5.f, 5.f), Between(-9.f, 9.f), Chance(50) ? o.position().z : static_cast<float>(Pick(3))});
          break;
        case 6:
          o.SetRotation(Chance(50) ? 0.f : Between(-90.f, 90.f));
          break;
        // Three picks in ten land here. Nothing is added, removed or moved in the tree, so a kept
        // list that refreshed only on such events would be caught out.
        default:
          for (const auto& c : o.components()) {
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) r->sortingOrder = Pick(3) - 1;
            if (auto* r = dynamic_cast<RectTransform*>(c.get())) r->anchoredPosition.y += Between(-10.f, 10.f);
            if (auto* l = dynamic_cast<Label*>(c.get())) l->text = Chance(20) ? "" : "u" + std::to_string(Pick(9));
            if (auto* b = dynamic_cast<Button*>(c.get())) b->interactable = !b->interactable;
            if (Chance(15)) c->enabled = !c->enabled;
          }
          break;
      }
    }
  }

  // Declared before sprites_, so the world that owns the sprites outlives the pointers to them.
  World world_;
  std::mt19937 rng_;
  std::vector<const Sprite*> sprites_;
  int made_ = 0;
};

TEST(DrawList, DrawsWhatAWalkOfEveryObjectDrawsWhileTheSceneChanges) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Churn churn(seed);
    DrawList kept;  // one list for the whole run, as the window has
    std::size_t worldItems = 0, uiItems = 0, pictures = 0;
    std::string difference;
    // Drawn inside the frame, as the window draws: after the frame's changes, before its
    // destroyed objects go.
    churn.scene().drawHook = [&] {
      // Collect must come before Compare, and both must see the same scene, so nothing may change
      // between the two calls.
      kept.Collect(churn.scene());
      ++pictures;
      worldItems += kept.world.size();
      uiItems += kept.ui.size();
      if (difference.empty()) difference = Compare(kept, Walk(churn.scene()));
    };
    for (int frame = 0; frame < 300 && difference.empty(); ++frame) {
      churn.Frame();
      // On every third frame the scene is also compared outside a frame. These comparisons are not
      // counted in pictures, which the averages below rest on.
      if (frame % 3 == 0) {
        churn.ChangeBetweenFrames();
        kept.Collect(churn.scene());
        difference = Compare(kept, Walk(churn.scene()));
      }
    }
    EXPECT_EQ(difference, "") << "after " << pictures << " pictures";
    // The scenes drew plenty of both, and objects went in the middle of frames.
    EXPECT_GT(worldItems, 5 * pictures);
    // Two empty lists compare equal, so without these floors a scene that drew nothing would pass.
    EXPECT_GT(uiItems, 2 * pictures);
    EXPECT_GT(churn.destroyedMidFrame, 10);
  }
}

}  // namespace
}  // namespace lw::testing
