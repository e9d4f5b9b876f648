// What painting the game's sprites costs: the track, the largest picture, is what the first
// screen waits for.
#include <benchmark/benchmark.h>

#include <string>

#include "art/art.h"
#include "platform/asset_bank.h"

namespace {

void BM_PaintTrack(benchmark::State& state) {
  lw::AssetBank bank;
  lw::art::AddAll(bank);
  const lw::Sprite& track = *bank.FindSprite("track/" + std::to_string(state.range(0)));
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(track.width) * static_cast<std::size_t>(track.height) * 4);
  for (auto _ : state) {
    track.paint(rgba);
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(BM_PaintTrack)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
