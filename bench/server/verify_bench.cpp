// Playing a record again, as a verification worker does: a 400 s run of the bot (about 1,300
// points), on one core. `x_real_time` is the run's game time over the time its play took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/bot.h"
#include "app/run_keeper.h"
#include "app/session.h"
#include "verify/play_record.h"

namespace {

const lw::RunRecord& LongRun() {
  static const lw::RunRecord record = [] {
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() / ("lanewise-bench-" + std::to_string(rd()));
    lw::AppOptions options;
    options.dataDir = folder.string();
    options.headless = true;
    std::string error;
    lw::RunRecord made;
    {
      auto session = lw::Session::Open(options, error);
      lw::Bot bot(*session);
      bot.PlayRun(1, error);
      made = *session->runs().lastRecord();
    }
    std::filesystem::remove_all(folder);
    return made;
  }();
  return record;
}

void BM_PlayRecord400s(benchmark::State& state) {
  const lw::RunRecord& record = LongRun();
  const lw::AssetBank& assets = lw::RecordAssets();
  for (auto _ : state) {
    lw::RecordPlay play = lw::PlayRecord(record, assets);
    benchmark::DoNotOptimize(play);
  }
  state.counters["game_seconds"] = record.end.frame / 120.0;
  state.counters["record_bytes"] = static_cast<double>(lw::WriteRunRecord(record).size());
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) * record.end.frame / 120.0,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayRecord400s)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
