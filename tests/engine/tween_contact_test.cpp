/*
 * Runs tweens and box contacts in a real scene, stepping it a set number of frames at a time and
 * reading back positions, callbacks and the contacts each Probe recorded. The tween tests rely on
 * a step of 1/120 s, so 9 frames are half of 0.15 s. The contact tests share one pair of boxes
 * that starts apart. The layer tests drift sixteen boxes twice from the same seed, once with the
 * layer table and once without, and compare the two lists of reports; the last test checks the
 * table by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw::testing {
namespace {

TEST(Tween, EndsExactlyOnItsTargetAndCallsBack) {
  World w;
  GameObject& car = w.scene.CreateObject("car");
  car.SetPosition({-4.f, 0.f, 0.f});
  w.scene.AwakeAll();
  int starts = 0, completes = 0;
  // The way from -4 to -1.31 is 2.69 long. Half way in time, out-quad gives 1 - 0.5 * 0.5 = 0.75,
  // so x should be near -1.9825 after 9 of the 18 frames.
  w.scene.tweens().MoveX(car, -1.31f, 0.15f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
  w.Frames(9);  // half way in time: out-quad is 3/4 of the way
  EXPECT_NEAR(car.position().x, -4.f + 0.75f * 2.69f, 1e-3);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 0);
  w.Frames(9);
  // Compared exactly, not nearly: the last step has to write the target itself, because a sum of
  // eased steps could miss it by a rounding error.
  EXPECT_EQ(car.position().x, -1.31f);
  EXPECT_EQ(completes, 1);
  // Further frames must neither move the car nor keep the finished tween in the list.
  w.Frames(5);
  EXPECT_EQ(car.position().x, -1.31f);
  EXPECT_EQ(w.scene.tweens().size(), 0u);
}

TEST(Tween, RotatesTheShortestWayAndSnapsAnchoredY) {
  World w;
  GameObject& o = w.scene.CreateObject("o");
  o.SetRotation(170.f);
  auto& rect = w.scene.CreateObject("label").AddComponent<RectTransform>();
  rect.anchoredPosition.y = 526.f;
  w.scene.AwakeAll();
  // From 170 to -170 is 20 degrees through 180 but 340 back through 0. The end must read -170, not
  // the equal angle 190.
  w.scene.tweens().Rotate(o, -170.f, 0.1f);
  w.scene.tweens().AnchorPosY(rect, -124.f, 1.f).SetSnapping(true);
  w.Frames(1);
  EXPECT_GT(o.rotation(), 170.f) << "through 180, not back through 0";
  EXPECT_EQ(rect.anchoredPosition.y, std::round(rect.anchoredPosition.y));
  // With the frame already run this makes 121, just past the 120 that the one-second label tween
  // lasts.
  w.Frames(120);
  EXPECT_EQ(o.rotation(), -170.f);
  EXPECT_EQ(rect.anchoredPosition.y, -124.f);
}

TEST(Tween, EndsSilentlyWhenItsObjectIsDestroyed) {
  World w;
  GameObject& o = w.scene.CreateObject("o");
  w.scene.AwakeAll();
  bool completed = false;
  w.scene.tweens().MoveX(o, 5.f, 1.f).OnComplete([&] { completed = true; });
  w.Frames(1);
  w.scene.Destroy(o);
  // 200 frames are well past the 120 the tween would have needed, so a completion that was only
  // late would show here.
  w.Frames(200);
  EXPECT_FALSE(completed);
}

// Two objects with a unit box and a Probe each. The members are initialised in the order they are
// declared, so the world has to stay first, then the objects, then the probes added to them.
struct ContactPair : ::testing::Test {
  World w;
  GameObject& a = w.scene.CreateObject("a");
  GameObject& b = w.scene.CreateObject("b");
  Probe& pa = a.AddComponent<Probe>();
  Probe& pb = b.AddComponent<Probe>();
  ContactPair() {
    a.AddComponent<BoxCollider>().size = {1.f, 1.f};
    b.AddComponent<BoxCollider>().size = {1.f, 1.f};
    // Unit boxes overlap when their centres are less than 1 apart on both axes. At 5 apart the
    // pair wakes without a contact.
    b.SetPosition({0.f, 5.f, 0.f});
    w.scene.AwakeAll();
  }
};

TEST_F(ContactPair, IsReportedOnceToBothWhenTheOverlapBegins) {
  w.Frames(2);
  EXPECT_TRUE(pa.contacts.empty());
  // 0.9 apart leaves an overlap of 0.1.
  b.SetPosition({0.f, 0.9f, 0.f});
  w.Frames(1);
  EXPECT_EQ(pa.contacts, (std::vector<std::string>{"b"}));
  EXPECT_EQ(pb.contacts, (std::vector<std::string>{"a"}));
  w.Frames(10);  // still overlapping: no second report
  EXPECT_EQ(pa.contacts.size(), 1u);
  b.SetPosition({0.f, 5.f, 0.f});
  // The frame with the boxes apart is needed: without it the system would never see the overlap
  // end, and the next position would count as the same contact.
  w.Frames(1);
  b.SetPosition({0.f, -0.5f, 0.f});
  w.Frames(1);
  EXPECT_EQ(pa.contacts.size(), 2u) << "a new overlap is a new contact";
}

TEST_F(ContactPair, ReachesDisabledComponentsButNotHiddenOrDestroyedObjects) {
  pa.enabled = false;
  b.SetPosition({0.f, 0.5f, 0.f});
  w.Frames(1);
  EXPECT_EQ(pa.contacts.size(), 1u) << "a frozen object still judges what touches it";

  // Added after a and b have already met, so the new pairs are a with c (0.2 apart) and b with c
  // (0.3 apart).
  GameObject& c = w.scene.CreateObject("c");
  c.AddComponent<BoxCollider>();
  auto& pc = c.AddComponent<Probe>();
  c.SetPosition({0.f, 0.2f, 0.f});
  // The first contact of this step destroys c's partner before c's own contact is reported.
  pa.onContact = [&](Probe&, GameObject& other) {
    if (other.name == "c") w.scene.Destroy(b);
  };
  // Set only now, since b rightly had its report from a in the earlier frame; from here on a
  // report to b is a failure.
  pb.onContact = [&](Probe&, GameObject&) { ADD_FAILURE() << "b was destroyed earlier in this step"; };
  w.Frames(1);
  EXPECT_EQ(pc.contacts, (std::vector<std::string>{"a"}));
}

// Boxes on a few layers drifting through one another for a while. Whatever the table keeps apart,
// the contacts of the pairs it lets touch come in the same frames and the same order as when every
// box is on one layer, and the pairs kept apart never come.
struct LayerCase {
  const char* name;
  std::vector<std::pair<int, int>> keptApart;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

struct Drifter {
  GameObject* object;
  float vx, vy;
  int layer;
};

// Each report as "frame self<-other", in the order they came.
std::vector<std::string> DriftContacts(const LayerCase& c, bool useLayers) {
  World w;
  constexpr int kLayersUsed[] = {0, 1, 2, 200};  // 200 counts as the last layer
  std::uint32_t seed = 12345;
  // A small generator of its own, so both runs get the same boxes on every platform. The upper 24
  // bits of the state divided by 2^24 give a fraction from 0 up to but not including 1, which a
  // float holds exactly; a fraction of 0.5 between -4 and 4 gives 0.
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Drifter> drifters;
  int frame = 0;
  std::vector<std::string> reports;
  for (int i = 0; i < 16; ++i) {
    GameObject& o = w.scene.CreateObject("box" + std::to_string(i));
    // The braces matter: a braced list is evaluated from left to right, so x always takes the
    // earlier number. Plain function arguments have no such order.
    o.SetPosition({next(-4.f, 4.f), next(-4.f, 4.f), 0.f});
    auto& box = o.AddComponent<BoxCollider>();
    box.size = {next(0.5f, 1.5f), next(0.5f, 1.5f)};
    const int layer = kLayersUsed[i % 4];
    // Choosing a layer draws no random number, so the layered run has the same sizes, places and
    // speeds as the other.
    if (useLayers) box.layer = static_cast<std::uint8_t>(layer);
    // The frame counter is captured by reference, so a report carries the frame it came in; the
    // name is copied.
    o.AddComponent<Probe>().onContact = [&, name = o.name](Probe&, GameObject& other) {
      reports.push_back(std::to_string(frame) + " " + name + "<-" + other.name);
    };
    drifters.push_back({&o, next(-0.1f, 0.1f), next(-0.1f, 0.1f), layer});
  }
  if (useLayers)
    for (const auto& [a, b] : c.keptApart) w.scene.contacts().SetTouching(a, b, false);
  w.scene.AwakeAll();
  for (frame = 0; frame < 400; ++frame) {
    for (Drifter& d : drifters) {
      Vec3 p = d.object->position();
      // Bounce inside a small room, so the boxes keep meeting.
      if (std::abs(p.x + d.vx) > 4.f) d.vx = -d.vx;
      // A box at 3.95 with speed 0.08 would reach 4.03, so it turns and goes to 3.87 instead.
      // Speeds stay within 0.1, so the turned step cannot leave by the other side.
      if (std::abs(p.y + d.vy) > 4.f) d.vy = -d.vy;
      d.object->SetPosition({p.x + d.vx, p.y + d.vy, 0.f});
    }
    w.Frames(1);
  }
  // The layered run is returned unfiltered, so a report the table should have stopped makes the
  // comparison fail.
  if (useLayers) return reports;
  // One layer: leave out the pairs the table would keep apart.
  auto layerOf = [&](const std::string& name) {
    // "box13" gives 13 % 4 = 1, so layer 1; "box7" gives index 3, whose 200 is cut down to the
    // last layer.
    return std::min(kLayersUsed[std::stoi(name.substr(3)) % 4], ContactSystem::kLayers - 1);
  };
  std::erase_if(reports, [&](const std::string& r) {
    // In "12 box3<-box7" the space is at 2 and the arrow at 7, which leaves "box3" before the
    // arrow and "box7" from 9 on.
    const auto space = r.find(' '), arrow = r.find("<-");
    const int a = layerOf(r.substr(space + 1, arrow - space - 1)), b = layerOf(r.substr(arrow + 2));
    return std::ranges::any_of(c.keptApart, [&](const auto& kept) {
      const int x = std::min(kept.first, ContactSystem::kLayers - 1),
                y = std::min(kept.second, ContactSystem::kLayers - 1);
      // Both boxes of a pair get a report, so the pair has to match either way round.
      return (x == a && y == b) || (x == b && y == a);
    });
  });
  return reports;
}

class ContactLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(ContactLayers, KeepApartOnlyWhatTheTableSaysAndLeaveTheRestAsItWas) {
  const auto& c = GetParam();
  const auto expected = DriftContacts(c, false);
  // Counted after the filter, so two empty or nearly empty lists can't pass as equal.
  ASSERT_GT(expected.size(), 20u) << "the boxes should meet often";
  const auto layered = DriftContacts(c, true);
  EXPECT_EQ(layered, expected);
}

// The cases run from an empty table to one that lists nine of the ten pairs among layers 0, 1, 2
// and 7, leaving just 0 with 2. The last case names layer 250, which must act as the last layer.
INSTANTIATE_TEST_SUITE_P(
    Tables, ContactLayers,
    ::testing::Values(LayerCase{"all_touch", {}}, LayerCase{"zero_and_one_apart", {{0, 1}}},
                      LayerCase{"a_layer_apart_from_itself", {{0, 0}, {1, 2}}},
                      LayerCase{"only_zero_and_two_touch",
                                {{0, 0}, {0, 1}, {0, 7}, {1, 1}, {1, 2}, {1, 7}, {2, 2}, {2, 7}, {7, 7}}},
                      LayerCase{"a_layer_past_the_last_is_the_last", {{0, 250}, {1, 7}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ContactLayers, TheTableIsSymmetricAndStartsWithEveryLayerTouching) {
  ContactSystem contacts;
  for (int a = 0; a < ContactSystem::kLayers; ++a)
    for (int b = 0; b < ContactSystem::kLayers; ++b) EXPECT_TRUE(contacts.Touching(a, b)) << a << "," << b;
  // Set as 3 with 5 and read as 5 with 3, then undone the other way round: the order of the
  // arguments must not matter, and each layer must still touch itself.
  contacts.SetTouching(3, 5, false);
  EXPECT_FALSE(contacts.Touching(5, 3));
  EXPECT_TRUE(contacts.Touching(3, 3));
  EXPECT_TRUE(contacts.Touching(5, 5));
  contacts.SetTouching(5, 3, true);
  EXPECT_TRUE(contacts.Touching(3, 5));
}

}  // namespace
}  // namespace lw::testing
