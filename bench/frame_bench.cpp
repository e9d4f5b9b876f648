// The cost of one frame of the whole assembled scene, headless and without drawing.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "art/art.h"
#include "assembled_scene.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "scene/game_scene.h"

namespace {

void BM_SceneFrameInMenu(benchmark::State& state) {
  lw::bench::AssembledScene game;
  game.Run(120);  // past start-up and the menu transition
  const std::uint64_t allocations = lw::bench::Allocations();
  for (auto _ : state) game.scene.RunFrame(game.input);
  state.counters["allocsPerFrame"] = lw::bench::AllocationsPerIteration(allocations);
}
BENCHMARK(BM_SceneFrameInMenu);

void BM_SceneAssembly(benchmark::State& state) {
  lw::AssetBank assets;
  lw::art::AddAll(assets);
  for (auto _ : state) {
    lw::MemoryStore store;
    lw::Scene scene(store, assets);
    lw::AssembleScene(scene, {});
    benchmark::DoNotOptimize(scene.objects().size());
  }
}
BENCHMARK(BM_SceneAssembly);

}  // namespace
