/*
 * Checks the scene's rules for object lifetime, visibility, look-up, placement and screen size,
 * then the random generator and the clock on their own. Scene tests build a World, create objects,
 * call AwakeAll where components must come alive, and step time with Frames. Probe components
 * count their callbacks or run a hook inside a frame, so a test can tell what happened during a
 * step from what holds after it.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace lw::testing {
namespace {

// Has no behaviour; it only gives the look-ups by type something to find.
class Marker : public Component {};

TEST(Scene, LifecycleCallbacksRunWhenTheyShould) {
  World w;
  GameObject& parent = w.scene.CreateObject("parent");
  GameObject& child = w.scene.CreateObject("child", &parent);
  auto& probe = child.AddComponent<Probe>();
  w.scene.AwakeAll();
  EXPECT_EQ(probe.enables, 1);
  EXPECT_EQ(probe.starts, 0) << "Start waits for the first frame";
  w.Frames(1);
  EXPECT_EQ(probe.starts, 1);
  EXPECT_EQ(probe.updates, 1);

  parent.SetActive(false);  // hides the child through its parent
  EXPECT_EQ(probe.disables, 1);
  w.Frames(3);
  EXPECT_EQ(probe.updates, 1) << "no Update while hidden";
  // The child's own flag is now off as well, so showing the parent alone leaves enables at 1. Only
  // when both flags are on again does it reach 2.
  child.SetActive(false);  // already hidden: nothing changes for it
  parent.SetActive(true);
  EXPECT_EQ(probe.enables, 1);
  child.SetActive(true);
  EXPECT_EQ(probe.enables, 2);
  // This switches off the component while its object stays visible, a separate condition from
  // SetActive. The frame that follows must leave updates at 1.
  probe.enabled = false;
  w.Frames(1);
  EXPECT_EQ(probe.updates, 1) << "no Update while disabled";
  EXPECT_EQ(probe.starts, 1);
}

TEST(Scene, LookUpsSkipHiddenObjects) {
  World w;
  GameObject& root = w.scene.CreateObject("root");
  GameObject& hidden = w.scene.CreateObject("hidden", &root);
  GameObject& deep = w.scene.CreateObject("deep", &hidden);
  GameObject& shown = w.scene.CreateObject("shown", &root);
  deep.AddComponent<Marker>();
  shown.AddComponent<Marker>();
  w.scene.AwakeAll();
  // deep keeps its own active flag but is hidden through its parent. Find passes over it, while
  // FindAny still returns it.
  hidden.SetActive(false);

  EXPECT_EQ(w.scene.Find("deep"), nullptr);
  EXPECT_EQ(w.scene.FindAny("deep"), &deep);
  EXPECT_EQ(w.scene.FindObjectOfType<Marker>(), shown.GetComponent<Marker>());
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), shown.GetComponent<Marker>());
  shown.SetActive(false);
  EXPECT_EQ(w.scene.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), deep.GetComponent<Marker>()) << "depth first";
}

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrame) {
  World w;
  GameObject& victim = w.scene.CreateObject("victim");
  w.scene.CreateObject("victim child", &victim).AddComponent<Marker>();
  // Created before the witness, and the test relies on updates running in that order: were the
  // witness to run first, it would see the victim not yet marked and the flag would stay false.
  auto& killer = w.scene.CreateObject("killer").AddComponent<Probe>();
  auto& witness = w.scene.CreateObject("witness").AddComponent<Probe>();
  w.scene.AwakeAll();
  bool sawVictimMidFrame = false;
  killer.onUpdate = [&](Probe&) { w.scene.Destroy(victim); };
  witness.onUpdate = [&](Probe&) {
    // Later in the same frame the object is still there (its memory too), only marked.
    sawVictimMidFrame = victim.destroyed() && victim.name == "victim";
  };
  w.Frames(1);
  EXPECT_TRUE(sawVictimMidFrame);
  // The checks go by name, not through the victim reference, whose object the frame has removed.
  // Its child goes with it, which leaves killer and witness as the 2 objects.
  EXPECT_EQ(w.scene.FindAny("victim"), nullptr);
  EXPECT_EQ(w.scene.FindAny("victim child"), nullptr);
  EXPECT_EQ(w.scene.objects().size(), 2u);
}

TEST(Scene, InstantiateKeepsTheWorldPositionUnderItsParent) {
  World w;
  GameObject& container = w.scene.CreateObject("container");
  container.SetPosition({2.f, 3.f, 0.f});
  w.scene.AwakeAll();
  int awakened = 0;
  // The hook is set only after AddComponent returns, so a count of 1 shows that enabling waits
  // until the recipe has finished, yet happens within Instantiate, with no frame run.
  Template recipe{"thing", [&](GameObject& o) { o.AddComponent<Probe>().onEnable = [&](Probe&) { ++awakened; }; }};
  GameObject* made = w.scene.Instantiate(recipe, {-4.f, 14.f, -1.f}, &container);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), &container);
  // Read as relative to the container at (2, 3, 0), the given position would come out as (-2, 17,
  // -1).
  EXPECT_EQ(made->position(), (Vec3{-4.f, 14.f, -1.f}));
  EXPECT_EQ(awakened, 1);
  EXPECT_FALSE(made->listed);
}

// Whoever shows the scene gives its size between frames too, and a frame's input carries it:
// either way a new size is told once, the same size again not at all.
TEST(Scene, TellsOfANewScreenSizeOnceWhicheverWayItComes) {
  World w;
  int told = 0;
  // The handle must be kept, since the listener ends with it. Declared after told, it goes before
  // the counter it writes to.
  const Subscription listening = w.scene.screenResized.Listen([&] { ++told; });
  InputState input;  // 1080 x 1920
  w.Frames(2, input);
  EXPECT_EQ(told, 0) << "the size the scene began with";
  w.scene.SetScreenSize(1280, 720);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(w.scene.input().screenWidth, 1280) << "before any frame";
  w.scene.SetScreenSize(1280, 720);
  EXPECT_EQ(told, 1);
  // The input still holds 1080 x 1920, so it has to be brought to the size just set, or the next
  // frame would report a change back.
  input.screenWidth = 1280;
  input.screenHeight = 720;
  w.Frames(1, input);
  EXPECT_EQ(told, 1) << "a frame at the size already given";
  input.screenHeight = 800;
  w.Frames(1, input);
  EXPECT_EQ(told, 2) << "a frame at another size";
  w.scene.SetPaused(true);
  input.screenWidth = 500;
  w.Frames(1, input);
  EXPECT_EQ(told, 3) << "a paused frame";
}

TEST(Random, DrawsStayInTheirRangesAndRepeatForASeed) {
  // Equal seeds give equal sequences only while both generators make the same calls in the same
  // order, so each draw from a is matched by one from b.
  Random a(42), b(42);
  bool sawZero = false, sawNine = false;
  for (int i = 0; i < 2000; ++i) {
    const int lane = a.Range(0, 10);
    EXPECT_EQ(lane, b.Range(0, 10));
    ASSERT_GE(lane, 0);
    ASSERT_LT(lane, 10);
    // The integer range leaves out its upper bound: 9 is the highest draw from (0, 10). The flags
    // show that both ends do turn up. The float range may include its upper bound.
    sawZero |= lane == 0;
    sawNine |= lane == 9;
    const float f = a.Range(0.f, 1.f);
    EXPECT_EQ(f, b.Range(0.f, 1.f));
    ASSERT_GE(f, 0.f);
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawZero && sawNine);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Clock, GameTimeIsFramesOver120WithoutDrift) {
  Clock clock;
  // That is 432000 steps, one hour of game time. 1/120 has no exact float value, so adding it up
  // step by step would gather rounding error, and the comparison with 3600 is exact.
  for (int i = 0; i < 120 * 3600; ++i) clock.Advance();
  EXPECT_EQ(clock.time(), 3600.f);
  EXPECT_EQ(clock.deltaTime(), 1.f / 120.f);
}

}  // namespace
}  // namespace lw::testing
