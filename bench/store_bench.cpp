// What the saved integers cost a frame: a commit of a handful of keys (one fsync of the log) beside
// a bare SQLite upsert of the same keys, the frame's side of a commit handed to the writer thread,
// and a read served from memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sqlite/sqlite_store.h"

#include "bench_folder.h"

namespace {

using lw::bench::BenchFolder;

// The keys a benchmark's frames write: Key0, Key1, ...
std::vector<std::string> Keys(std::int64_t count) {
  std::vector<std::string> keys;
  for (std::int64_t i = 0; i < count; ++i) keys.push_back("Key" + std::to_string(i));
  return keys;
}

void BM_StoreCommit(benchmark::State& state) {
  BenchFolder folder;
  auto store = lw::SqliteStore::Open((folder.path() / "lanewise.db")).store;
  const std::vector<std::string> keys = Keys(state.range(0));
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

// A bare SQLite upsert of the same keys in one transaction, on a file with the store's settings
// (WAL, synchronous=FULL: an fsync of the log per commit): the baseline of BM_StoreCommit.
void BM_BareSqliteUpsert(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = nullptr;
  if (sqlite3_open((folder.path() / "bare.db").c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE preferences(key TEXT PRIMARY KEY "
                   "NOT NULL, value INTEGER NOT NULL)",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return state.SkipWithError("cannot make the database");
  }
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                     "excluded.value",
                     -1, &upsert, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  const std::vector<std::string> keys = Keys(state.range(0));
  int value = 0;
  for (auto _ : state) {
    ++value;
    sqlite3_step(begin);
    sqlite3_reset(begin);
    for (const auto& key : keys) {
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, value);
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
    sqlite3_reset(commit);
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(upsert);
  sqlite3_finalize(commit);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareSqliteUpsert)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// The frame's side of a commit with the writer thread, as the game's sessions open the store
// (second argument: the writer's wait between syncs, 5 ms in the game): the keys are handed over
// and nothing waits for the disk. Commits come back to back, far faster than any game's frames,
// so the writer folds them; `landed_us` is the wall time per commit until all are on disk.
void BM_StoreCommitInTheBackground(benchmark::State& state) {
  BenchFolder folder;
  lw::SqliteStore::Options options;
  options.background = true;
  options.syncSpacingMs = static_cast<int>(state.range(1));
  auto store = lw::SqliteStore::Open(folder.path() / "lanewise.db", options).store;
  const std::vector<std::string> keys = Keys(state.range(0));
  std::int32_t value = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ++value;
    for (const auto& key : keys) store->SetInt(key, value);
    store->Commit();
  }
  if (!store->Flush()) state.SkipWithError("the commits did not land");
  const std::chrono::duration<double, std::micro> landed = std::chrono::steady_clock::now() - start;
  state.counters["landed_us"] = landed.count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StoreCommitInTheBackground)->Args({3, 0})->Args({3, 5})->Args({10, 5})->Unit(benchmark::kMicrosecond);

}  // namespace
