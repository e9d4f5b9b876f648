// What the saved integers cost a frame: a commit of a handful of keys (one fsync of the log) and a
// read served from memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/sqlite/sqlite_store.h"

#include "bench_folder.h"

namespace {

using lw::bench::BenchFolder;

void BM_StoreCommit(benchmark::State& state) {
  BenchFolder folder;
  auto store = lw::SqliteStore::Open((folder.path() / "lanewise.db")).store;
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back("Key" + std::to_string(i));
  std::int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (const auto& key : keys) store->SetInt(key, value);
    if (!store->Commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreCommit)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_StoreCommitNothingPending(benchmark::State& state) {
  BenchFolder folder;
  auto store = lw::SqliteStore::Open((folder.path() / "lanewise.db")).store;
  store->SetInt("Coins", 1);
  store->Commit();
  for (auto _ : state) benchmark::DoNotOptimize(store->Commit());
}
BENCHMARK(BM_StoreCommitNothingPending);

void BM_StoreGetInt(benchmark::State& state) {
  BenchFolder folder;
  auto store = lw::SqliteStore::Open((folder.path() / "lanewise.db")).store;
  for (int i = 1; i <= 17; ++i) store->SetInt("BUY" + std::to_string(i), 1);
  for (const char* key : {"Coins", "HighScore", "TotalScore", "TotalGames", "Road", "LeftBrain", "RightBrain"}) {
    store->SetInt(key, 5);
  }
  store->Commit();
  const std::string key = "HighScore";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_StoreGetInt);

}  // namespace
