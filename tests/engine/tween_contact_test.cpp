/*
 * Checks tweens and box contacts by stepping a world frame by frame and reading positions and
 * probe records between steps. The tween tests cover easing, exact end values, rotation direction,
 * snapping and the loss of the target. The contact tests share a fixture with two boxes that begin
 * apart and are moved by hand to make or break an overlap.
 */
#include <gtest/gtest.h>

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
  // 0.15 s is 18 frames at 120 a second, so the two runs of 9 frames below stop at the middle and
  // at the end.
  w.scene.tweens().MoveX(car, -1.31f, 0.15f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
  w.Frames(9);  // half way in time: out-quad is 3/4 of the way
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the 2.69 to travel, so x is about -1.98.
  EXPECT_NEAR(car.position().x, -4.f + 0.75f * 2.69f, 1e-3);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 0);
  w.Frames(9);
  // Compared exactly: the last step has to land on the target itself, not on a rounded
  // interpolation.
  EXPECT_EQ(car.position().x, -1.31f);
  EXPECT_EQ(completes, 1);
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
  w.scene.tweens().Rotate(o, -170.f, 0.1f);
  w.scene.tweens().AnchorPosY(rect, -124.f, 1.f).SetSnapping(true);
  w.Frames(1);
  EXPECT_GT(o.rotation(), 170.f) << "through 180, not back through 0";
  // With snapping, values between 526 and -124 are whole numbers too, not just the last one.
  EXPECT_EQ(rect.anchoredPosition.y, std::round(rect.anchoredPosition.y));
  w.Frames(120);
  // The end is the angle that was asked for, not the equivalent 190 the turn passes through.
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
  // Longer than the tween's 120 frames, so a completion would have had time to fire.
  w.Frames(200);
  EXPECT_FALSE(completed);
}

struct ContactPair : ::testing::Test {
  World w;
  GameObject& a = w.scene.CreateObject("a");
  GameObject& b = w.scene.CreateObject("b");
  Probe& pa = a.AddComponent<Probe>();
  Probe& pb = b.AddComponent<Probe>();
  ContactPair() {
    a.AddComponent<BoxCollider>().size = {1.f, 1.f};
    b.AddComponent<BoxCollider>().size = {1.f, 1.f};
    b.SetPosition({0.f, 5.f, 0.f});
    w.scene.AwakeAll();
  }
};

TEST_F(ContactPair, IsReportedOnceToBothWhenTheOverlapBegins) {
  w.Frames(2);
  EXPECT_TRUE(pa.contacts.empty());
  // The boxes are 1 high and their centres 0.9 apart, so they overlap by 0.1.
  b.SetPosition({0.f, 0.9f, 0.f});
  w.Frames(1);
  EXPECT_EQ(pa.contacts, (std::vector<std::string>{"b"}));
  EXPECT_EQ(pb.contacts, (std::vector<std::string>{"a"}));
  w.Frames(10);  // still overlapping: no second report
  EXPECT_EQ(pa.contacts.size(), 1u);
  // The boxes must be apart for a frame. Moved straight from 0.9 to -0.5 they would overlap before
  // and after, with no new beginning to report.
  b.SetPosition({0.f, 5.f, 0.f});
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

  GameObject& c = w.scene.CreateObject("c");
  c.AddComponent<BoxCollider>();
  auto& pc = c.AddComponent<Probe>();
  // c lands on both a and b, whose own overlap was already reported in the frame before. Once a's
  // hook has destroyed b, the contact between b and c must reach neither side, so c hears only of
  // a.
  c.SetPosition({0.f, 0.2f, 0.f});
  // The first contact of this step destroys c's partner before c's own contact is reported.
  pa.onContact = [&](Probe&, GameObject& other) {
    if (other.name == "c") w.scene.Destroy(b);
  };
  pb.onContact = [&](Probe&, GameObject&) { ADD_FAILURE() << "b was destroyed earlier in this step"; };
  w.Frames(1);
  EXPECT_EQ(pc.contacts, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace lw::testing
