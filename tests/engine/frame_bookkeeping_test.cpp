// The scene keeps lists and states between frames instead of working them out again each frame
// (shown-in-hierarchy, the components with work, the colliders, the touching pairs). These
// tests change the hierarchy and the components in the middle of frames and compare what the
// scene does with what its rules say.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace lw::testing {
namespace {

// Shown in the hierarchy, worked out the long way.
bool ClimbsShown(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

TEST(SceneShownState, FollowsEveryShowHideAndReparent) {
  World w;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 12; ++i) {
    GameObject* parent = i > 0 ? objects[static_cast<std::size_t>(i - 1) / 2] : nullptr;
    GameObject& o = w.scene.CreateObject("o" + std::to_string(i), parent);
    o.AddComponent<Probe>();
    objects.push_back(&o);
  }
  w.scene.AwakeAll();
  std::mt19937 random(7);
  auto pick = [&] { return objects[random() % objects.size()]; };
  auto isBelow = [](const GameObject* o, const GameObject* ancestor) {
    for (const GameObject* p = o; p; p = p->parent())
      if (p == ancestor) return true;
    return false;
  };
  for (int step = 0; step < 400; ++step) {
    GameObject* o = pick();
    std::vector<bool> shownBefore;
    std::vector<int> enablesBefore, disablesBefore;
    for (const GameObject* each : objects) {
      shownBefore.push_back(each->activeInHierarchy());
      enablesBefore.push_back(each->GetComponent<Probe>()->enables);
      disablesBefore.push_back(each->GetComponent<Probe>()->disables);
    }
    const unsigned change = random() % 3;
    switch (change) {
      case 0:
        o->SetActive(!o->activeSelf());
        break;
      case 1: {
        GameObject* parent = pick();
        if (!isBelow(parent, o)) o->SetParent(parent);
        break;
      }
      default:
        o->SetParent(nullptr);
        break;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const GameObject& each = *objects[i];
      const bool shown = each.activeInHierarchy();
      ASSERT_EQ(shown, ClimbsShown(each)) << each.name << " after step " << step;
      // Showing and hiding call back every object whose state changed, and only those;
      // reparenting calls nobody back.
      const bool called = change == 0 && shown != shownBefore[i];
      const auto* probe = each.GetComponent<Probe>();
      ASSERT_EQ(probe->enables - enablesBefore[i], called && shown ? 1 : 0) << each.name << " step " << step;
      ASSERT_EQ(probe->disables - disablesBefore[i], called && !shown ? 1 : 0) << each.name << " step " << step;
    }
    if (step % 50 == 0) w.Frames(1);
  }
}

TEST(SceneShownState, ChangesDuringAFrameCountForTheRestOfIt) {
  World w;
  GameObject& early = w.scene.CreateObject("early");
  GameObject& parent = w.scene.CreateObject("parent");
  GameObject& late = w.scene.CreateObject("late", &parent);
  GameObject& hidden = w.scene.CreateObject("hidden");
  auto& first = early.AddComponent<Probe>();
  auto& second = late.AddComponent<Probe>();
  w.scene.AwakeAll();
  w.Frames(1);
  ASSERT_EQ(second.updates, 1);

  struct Case {
    const char* what;
    std::function<void()> change;
    bool updated;
  };
  const std::vector<Case> cases = {
      {"parent hidden earlier in the frame", [&] { parent.SetActive(false); }, false},
      {"parent shown again", [&] { parent.SetActive(true); }, true},
      {"moved under a hidden parent", [&] { late.SetParent(&hidden); }, false},
      {"moved back to a shown parent", [&] { late.SetParent(&parent); }, true},
      {"moved to the root while its parent is hidden",
       [&] {
         parent.SetActive(false);
         late.SetParent(nullptr);
       },
       true},
  };
  hidden.SetActive(false);
  for (const Case& c : cases) {
    first.onUpdate = [&](Probe&) { c.change(); };
    const int before = second.updates;
    w.Frames(1);
    EXPECT_EQ(second.updates - before, c.updated ? 1 : 0) << c.what;
    first.onUpdate = nullptr;
  }
}

TEST(SceneFrameLists, ComponentsAddedOrDestroyedMidFrame) {
  World w;
  GameObject& a = w.scene.CreateObject("a");
  GameObject& b = w.scene.CreateObject("b");
  auto& pa = a.AddComponent<Probe>();
  auto& pb = b.AddComponent<Probe>();
  w.scene.AwakeAll();

  // Added during Update: not started, so it waits for the next frame.
  Probe* added = nullptr;
  pa.onUpdate = [&](Probe&) {
    if (!added) added = &b.AddComponent<Probe>();
  };
  w.Frames(1);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->enables, 1) << "woken at once on an awake object";
  EXPECT_EQ(added->starts, 0);
  EXPECT_EQ(added->updates, 0);
  w.Frames(1);
  EXPECT_EQ(added->starts, 1);
  EXPECT_EQ(added->updates, 1);

  // Added during Start, on an object made during Start: both wait for the next frame.
  GameObject& c = w.scene.CreateObject("c");
  auto& pc = c.AddComponent<Probe>();
  Probe* fromStart = nullptr;
  pc.onStart = [&](Probe&) { fromStart = &w.scene.CreateObject("d").AddComponent<Probe>(); };
  w.Frames(1);
  ASSERT_NE(fromStart, nullptr);
  EXPECT_EQ(pc.updates, 1);
  EXPECT_EQ(fromStart->starts, 0);
  w.Frames(1);
  EXPECT_EQ(fromStart->starts, 1);
  EXPECT_EQ(fromStart->updates, 1);

  // Destroyed by an earlier Update: no Update this frame, nothing after it, the rest go on.
  // b's probe is freed at the end of the frame, so what it saw is counted outside it.
  int bUpdatesAfter = 0, bDisables = 0;
  pb.onUpdate = [&](Probe&) { ++bUpdatesAfter; };
  pb.onDisable = [&](Probe&) { ++bDisables; };
  pa.onUpdate = [&](Probe&) { w.scene.Destroy(b); };
  const int cUpdates = pc.updates;
  w.Frames(1);
  EXPECT_EQ(bUpdatesAfter, 0);
  EXPECT_EQ(bDisables, 1);
  EXPECT_EQ(w.scene.FindAny("b"), nullptr);
  pa.onUpdate = nullptr;
  w.Frames(2);
  EXPECT_EQ(pc.updates, cUpdates + 3);
  EXPECT_EQ(pa.updates, 7);

  // A component that never started (hidden since creation) starts once it is first shown.
  GameObject& late = w.scene.CreateObject("late");
  late.SetActive(false);
  auto& pl = late.AddComponent<Probe>();
  w.Frames(3);
  EXPECT_EQ(pl.starts, 0);
  late.SetActive(true);
  w.Frames(2);
  EXPECT_EQ(pl.starts, 1);
  EXPECT_EQ(pl.updates, 2);
}

// Boxes that wander; the scene's contacts against every pair tested every frame.
TEST(SceneContacts, MatchEveryPairTestedEveryFrame) {
  World w;
  struct Body {
    GameObject* object;
    Probe* probe;
    BoxCollider* box;
  };
  std::vector<Body> bodies;
  std::vector<std::pair<std::string, std::string>> reports;
  for (int i = 0; i < 24; ++i) {
    GameObject& o = w.scene.CreateObject("b" + std::to_string(i));
    auto& box = o.AddComponent<BoxCollider>();
    // Some tall boxes, so a box can reach far past its neighbours along y.
    box.size = {1.f + static_cast<float>(i % 3), i % 5 == 0 ? 9.f : 1.f};
    auto& probe = o.AddComponent<Probe>();
    probe.onContact = [&reports](Probe& self, GameObject& other) {
      reports.emplace_back(self.gameObject().name, other.name);
    };
    bodies.push_back({&o, &probe, &box});
  }
  w.scene.AwakeAll();
  std::mt19937 random(11);
  // On a grid of half units, so edges often touch exactly.
  auto coordinate = [&] { return static_cast<float>(static_cast<int>(random() % 25) - 12) / 2.f; };
  for (Body& b : bodies) b.object->SetPosition({coordinate(), coordinate(), 0.f});

  auto alive = [](const Body& b) { return b.object->activeInHierarchy() && b.box->enabled; };
  auto overlap = [](const Body& p, const Body& q) {
    const Vec3 a = p.object->position(), b = q.object->position();
    return 2 * std::abs(a.x - b.x) <= p.box->size.x + q.box->size.x &&
           2 * std::abs(a.y - b.y) <= p.box->size.y + q.box->size.y;
  };
  std::set<std::pair<std::size_t, std::size_t>> touching;
  for (int frame = 0; frame < 300; ++frame) {
    for (Body& b : bodies) {
      switch (random() % 8) {
        case 0:
          b.object->SetPosition({coordinate(), coordinate(), 0.f});
          break;
        case 1:
          b.object->SetActive(!b.object->activeSelf());  // hidden, then shown again
          break;
        case 2:
          b.box->enabled = !b.box->enabled;
          break;
        default: {
          const Vec3 p = b.object->position();
          b.object->SetPosition({p.x, p.y - 0.5f, 0.f});  // riding down the road
          break;
        }
      }
    }
    std::set<std::pair<std::size_t, std::size_t>> now;
    std::vector<std::pair<std::string, std::string>> expected;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      for (std::size_t j = i + 1; j < bodies.size(); ++j) {
        if (!alive(bodies[i]) || !alive(bodies[j]) || !overlap(bodies[i], bodies[j])) continue;
        now.insert({i, j});
        if (touching.count({i, j})) continue;
        expected.emplace_back(bodies[i].object->name, bodies[j].object->name);
        expected.emplace_back(bodies[j].object->name, bodies[i].object->name);
      }
    touching = std::move(now);
    reports.clear();
    w.Frames(1);
    ASSERT_EQ(reports, expected) << "frame " << frame;
  }
}

TEST(SceneContacts, AnObjectsFirstBoxIsItsBox) {
  World w;
  GameObject& a = w.scene.CreateObject("a");
  GameObject& b = w.scene.CreateObject("b");
  auto& pa = a.AddComponent<Probe>();
  a.AddComponent<BoxCollider>().enabled = false;
  a.AddComponent<BoxCollider>();  // a second box does not stand in for a switched-off first
  b.AddComponent<BoxCollider>();
  w.scene.AwakeAll();
  w.Frames(2);
  EXPECT_TRUE(pa.contacts.empty());
  a.GetComponent<BoxCollider>()->enabled = true;
  w.Frames(1);
  EXPECT_EQ(pa.contacts, (std::vector<std::string>{"b"}));
}

TEST(SceneContacts, APartnerDestroyedWhileTouchingLeavesNoTrace) {
  World w;
  GameObject& a = w.scene.CreateObject("a");
  a.AddComponent<BoxCollider>();
  auto& pa = a.AddComponent<Probe>();
  w.scene.AwakeAll();
  auto make = [&](const char* name) -> GameObject& {
    GameObject& o = w.scene.CreateObject(name);
    o.AddComponent<BoxCollider>();
    return o;
  };
  GameObject& first = make("first");
  w.Frames(1);
  ASSERT_EQ(pa.contacts, (std::vector<std::string>{"first"}));
  w.scene.Destroy(first);
  w.Frames(1);
  make("second");  // in the same place, perhaps in the memory its predecessor had
  w.Frames(2);
  EXPECT_EQ(pa.contacts, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace lw::testing
