// What recording costs a frame over a store of many saved keys: the watch notes only the keys
// written between frames, so a frame's cost does not grow with the store.
#include <benchmark/benchmark.h>

#include <string>

#include "app/replay.h"
#include "platform/key_value_store.h"

namespace {

void BM_RecordedFrameOverABigStore(benchmark::State& state) {
  lw::MemoryStore inner;
  for (int i = 0; i < state.range(0); ++i) inner.SetInt("Key" + std::to_string(i), i);
  lw::WatchedStore watched(inner);
  watched.Watch();
  std::int32_t value = 0;
  for (auto _ : state) {
    watched.SetInt("Coins", ++value);  // a console `set` between two frames
    benchmark::DoNotOptimize(watched.TakeChanges());
    watched.FrameStarts();
    watched.SetInt("Key7", value);  // the frame's own write, not recorded
    watched.FrameEnds();
  }
}
BENCHMARK(BM_RecordedFrameOverABigStore)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
