/*
 * Runs coroutines on probes in a small world and checks in which frame, and in what order, they go
 * on after each kind of wait. A routine is started either between frames or from a probe's Update,
 * and the test then steps frames and compares what the routine noted. Routines report through
 * references to the test's local variables, so those must outlive the last frame that is run. The
 * expected numbers rest on a fixed step of 1/120 second and on the first frame being number 1.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace lw::testing {
namespace {

// Records the frame at which each step of a routine ran.
Routine Steps(const Scene& scene, std::vector<std::uint64_t>& at, float seconds) {
  at.push_back(scene.clock().frame());
  co_await WaitForSeconds{seconds};
  at.push_back(scene.clock().frame());
  co_await NextFrame{};
  at.push_back(scene.clock().frame());
}

TEST(Routine, RunsAtOnceThenResumesOnTheFrameItsWaitEnds) {
  World w;
  auto& probe = w.scene.CreateObject("o").AddComponent<Probe>();
  w.scene.AwakeAll();
  std::vector<std::uint64_t> at;
  w.Frames(10);  // started during frame 10's Update
  probe.onUpdate = [&](Probe& p) {
    // StartCoroutine runs the body up to its first wait before it returns, so at is filled at once
    // and later Updates start no second routine.
    if (at.empty()) p.StartCoroutine(Steps(w.scene, at, 1.5f));
  };
  w.Frames(1);
  ASSERT_EQ(at, (std::vector<std::uint64_t>{11}));
  w.Frames(179);  // frame 190: 1.4917 s after
  EXPECT_EQ(at.size(), 1u) << "resumed early";
  w.Frames(1);  // frame 191: exactly 1.5 s after frame 11
  EXPECT_EQ(at, (std::vector<std::uint64_t>{11, 191}));
  w.Frames(1);
  EXPECT_EQ(at, (std::vector<std::uint64_t>{11, 191, 192}));
}

TEST(Routine, ZeroSecondsStillWaitsForALaterFrame) {
  World w;
  auto& probe = w.scene.CreateObject("o").AddComponent<Probe>();
  w.scene.AwakeAll();
  std::vector<std::uint64_t> at;
  probe.onUpdate = [&](Probe& p) {
    if (at.empty()) p.StartCoroutine(Steps(w.scene, at, 0.f));
  };
  w.Frames(1);
  EXPECT_EQ(at, (std::vector<std::uint64_t>{1}));
  w.Frames(1);
  // The zero wait ends in frame 2, and the NextFrame after it would end in frame 3, which is not
  // run.
  EXPECT_EQ(at, (std::vector<std::uint64_t>{1, 2}));
}

Routine EndOfFrame(std::vector<std::string>& log) {
  log.push_back("before");
  co_await WaitForEndOfFrame{};
  log.push_back("end of frame");
}

TEST(Routine, EndOfFrameResumesAfterDrawingInTheSameFrame) {
  World w;
  auto& probe = w.scene.CreateObject("o").AddComponent<Probe>();
  w.scene.AwakeAll();
  std::vector<std::string> log;
  // The hook marks the moment of drawing, so the log shows on which side of it the routine goes
  // on.
  w.scene.drawHook = [&] { log.push_back("draw"); };
  probe.onUpdate = [&](Probe& p) {
    if (log.empty()) p.StartCoroutine(EndOfFrame(log));
  };
  w.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "draw", "end of frame"}));
}

Routine Tagged(std::vector<int>& order, int tag) {
  co_await WaitForSeconds{0.5f};
  order.push_back(tag);
}

TEST(Routine, RoutinesDueTogetherResumeInStartOrder) {
  World w;
  auto& a = w.scene.CreateObject("a").AddComponent<Probe>();
  auto& b = w.scene.CreateObject("b").AddComponent<Probe>();
  w.scene.AwakeAll();
  std::vector<int> order;
  // Started as b, a, b although a was created first: resuming by component would give 2 first. All
  // three start at time zero and are due after 0.5 s, which is frame 60.
  b.StartCoroutine(Tagged(order, 1));
  a.StartCoroutine(Tagged(order, 2));
  b.StartCoroutine(Tagged(order, 3));
  w.Frames(60);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Never finishes by itself, so only stopping it or losing its component ends it. It counts once
// when started and once per frame after that.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST(Routine, DiesWithItsComponentAndWithStopAll) {
  World w;
  GameObject& doomed = w.scene.CreateObject("doomed");
  auto& dying = doomed.AddComponent<Probe>();
  auto& stopped = w.scene.CreateObject("stopped").AddComponent<Probe>();
  w.scene.AwakeAll();
  int dyingTicks = 0, stoppedTicks = 0;
  dying.StartCoroutine(Forever(dyingTicks));
  stopped.StartCoroutine(Forever(stoppedTicks));
  w.Frames(2);
  // One tick at the start and one for each of the two frames.
  EXPECT_EQ(dyingTicks, 3);
  w.scene.Destroy(doomed);
  stopped.StopAllCoroutines();
  w.Frames(3);
  EXPECT_EQ(dyingTicks, 4);  // it still runs in the frame it was marked in, then goes with its object
  EXPECT_EQ(stoppedTicks, 3);
  // Both routines have left the scheduler, not merely stopped counting.
  EXPECT_EQ(w.scene.scheduler().size(), 0u);
}

TEST(Routine, HidingTheObjectDoesNotStopIt) {
  World w;
  GameObject& o = w.scene.CreateObject("o");
  auto& probe = o.AddComponent<Probe>();
  w.scene.AwakeAll();
  int ticks = 0;
  probe.StartCoroutine(Forever(ticks));
  o.SetActive(false);
  w.Frames(5);
  // One tick at the start and five from frames run while the object was hidden.
  EXPECT_EQ(ticks, 6);
}

Routine StopsItself(Probe& owner, int& after) {
  co_await NextFrame{};
  owner.StopAllCoroutines();
  ++after;  // runs on: the routine is ended when it next waits
  co_await NextFrame{};
  ++after;
}

TEST(Routine, ARoutineThatStopsItsOwnComponentEndsAtItsNextWait) {
  World w;
  auto& probe = w.scene.CreateObject("o").AddComponent<Probe>();
  w.scene.AwakeAll();
  int after = 0;
  probe.StartCoroutine(StopsItself(probe, after));
  // The routine stops itself in frame 1; the further frames would reach the second increment if it
  // were still alive.
  w.Frames(4);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(w.scene.scheduler().size(), 0u);
}

Routine UntilFlag(const bool& flag, std::uint64_t& resumedAt, const Scene& scene) {
  // The reference parameter still refers to the test's own flag after the routine is suspended, so
  // the predicate sees the later change.
  co_await WaitUntil{[&] { return flag; }};
  resumedAt = scene.clock().frame();
}

TEST(Routine, WaitUntilResumesInTheFirstFrameThePredicateHolds) {
  World w;
  auto& probe = w.scene.CreateObject("o").AddComponent<Probe>();
  w.scene.AwakeAll();
  bool flag = false;
  std::uint64_t resumedAt = 0;
  probe.StartCoroutine(UntilFlag(flag, resumedAt, w.scene));
  w.Frames(5);
  // Zero means not resumed yet, as no frame has that number.
  EXPECT_EQ(resumedAt, 0u);
  flag = true;
  w.Frames(1);
  EXPECT_EQ(resumedAt, 6u);
}

}  // namespace
}  // namespace lw::testing
