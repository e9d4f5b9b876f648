/*
 * Checks that everything one frame writes to the scene's preferences reaches the store in a single
 * commit at the frame's end. A probe's update and a coroutine it starts both write during the
 * second frame, while a recording store groups the keys by commit. The order inside the group
 * shows when each write ran.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace lw::testing {
namespace {

// Records which keys each commit carried, and when a write happened relative to commits.
class BatchStore final : public KeyValueStore {
 public:
  std::int32_t GetInt(const std::string& key) const override { return inner.GetInt(key); }
  void SetInt(const std::string& key, std::int32_t value) override {
    inner.SetInt(key, value);
    pending.push_back(key);
  }
  bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
  std::map<std::string, std::int32_t> All() const override { return inner.All(); }
  bool Commit() override {
    // Commits with nothing pending add no batch, so the number of batches counts only commits that
    // carried writes.
    if (!pending.empty()) batches.push_back(pending);
    pending.clear();
    return true;
  }
  MemoryStore inner;
  std::vector<std::string> pending;
  std::vector<std::vector<std::string>> batches;
};

Routine WritesLater(Scene& scene) {
  scene.prefs().SetInt("routine", 1);
  co_await WaitForEndOfFrame{};
  scene.prefs().SetInt("end of frame", 1);
}

TEST(Store, AFramesWritesAreCommittedTogetherAtItsEnd) {
  BatchStore store;
  AssetBank assets;
  Scene scene(store, assets);
  auto& probe = scene.CreateObject("writer").AddComponent<testing::Probe>();
  scene.AwakeAll();
  int frame = 0;
  probe.onUpdate = [&](Probe& p) {
    // The first frame writes nothing, so the single batch expected below can only be the second
    // frame's.
    if (++frame != 2) return;
    scene.prefs().SetInt("Coins", 5);
    // The coroutine runs at once up to its first wait, which puts "routine" between "Coins" and
    // "BUY2". The rest resumes at the end of the frame, still ahead of the commit.
    p.StartCoroutine(WritesLater(scene));
    scene.prefs().SetInt("BUY2", 1);
  };
  scene.RunFrame({});
  scene.RunFrame({});
  ASSERT_EQ(store.batches.size(), 1u) << "one commit for the frame, none mid-frame";
  EXPECT_EQ(store.batches[0], (std::vector<std::string>{"Coins", "routine", "BUY2", "end of frame"}));
  scene.RunFrame({});
  EXPECT_EQ(store.batches.size(), 1u) << "a frame without writes commits nothing";
}

}  // namespace
}  // namespace lw::testing
