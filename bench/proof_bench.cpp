// Figures of the whole game: how much game time the bot plays per second of wall time headless,
// how long a launch takes to its first frame, and the peak resident memory of the real program
// through a long bot session.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include "bench_folder.h"

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/bot.h"
#include "app/session.h"
#include "platform/log.h"

namespace {

using lw::bench::BenchFolder;

std::unique_ptr<lw::Session> OpenSession(const std::filesystem::path& folder, std::uint32_t seed) {
  lw::AppOptions options;
  options.headless = true;
  options.seed = seed;
  options.dataDir = folder.string();
  std::string error;
  return lw::Session::Open(options, error);
}

// Game seconds per wall second: the bot plays whole runs (menu, run, popup) on one session.
void BM_BotGameTimePerWallSecond(benchmark::State& state) {
  BenchFolder folder;
  auto session = OpenSession(folder.path(), 21);
  lw::Bot bot(*session, {.maxScore = 200});
  const std::uint64_t startFrame = session->scene().clock().frame();
  int run = 0;
  for (auto _ : state) {
    std::string error;
    if (!bot.PlayRun(++run, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  const double frames = static_cast<double>(session->scene().clock().frame() - startFrame);
  state.counters["game_s"] = benchmark::Counter(frames / lw::Clock::kFramesPerSecond, benchmark::Counter::kIsRate);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["runs"] = run;
}
BENCHMARK(BM_BotGameTimePerWallSecond)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The bot's cost per frame as runs add up: `n` whole runs on a fresh session each time. It
// should stay flat, whatever the number of runs played before.
void BM_BotRuns(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  double frames = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchFolder folder;
    auto session = OpenSession(folder.path(), 21);
    lw::Bot bot(*session, {.maxScore = 200});
    const std::uint64_t startFrame = session->scene().clock().frame();
    state.ResumeTiming();
    for (int run = 1; run <= runs; ++run) {
      std::string error;
      if (!bot.PlayRun(run, error)) return state.SkipWithError(error.c_str());
    }
    frames += static_cast<double>(session->scene().clock().frame() - startFrame);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;  // the CPU column over this is the CPU time per frame
  state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realTime"] = benchmark::Counter(frames / lw::Clock::kFramesPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotRuns)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A launch to the end of its first frame: data folder, lock, store, assets, scene, services.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    BenchFolder folder;
    auto session = OpenSession(folder.path(), 1);
    session->Frame({});
    benchmark::DoNotOptimize(session->scene().clock().frame());
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The real program of the same build (build/lanewise), whole process: its peak resident set
// through a session of bot runs, as GNU time reads it from the kernel. (The benchmark's own
// wait4 would count the fork's copy of this process too.)
std::filesystem::path GameBinary() {
  const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  for (const auto& candidate : {build / "lanewise", build / "src" / "lanewise"})
    if (std::filesystem::is_regular_file(candidate)) return candidate;
  return {};
}

void BM_PeakResidentMemory(benchmark::State& state) {
  const auto binary = GameBinary();
  if (binary.empty()) {
    state.SkipWithError("no lanewise binary beside the benchmark");
    return;
  }
  if (!std::filesystem::exists("/usr/bin/time")) {
    state.SkipWithError("GNU time is not installed (apt-get install time)");
    return;
  }
  const std::string runs = std::to_string(state.range(0));
  double peakMiB = 0;
  for (auto _ : state) {
    BenchFolder folder;
    const std::string dir = folder.path().string();
    const std::string report = (folder.path() / "rss").string();
    const pid_t child = ::fork();
    if (child == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl("/usr/bin/time", "time", "-f", "%M", "-o", report.c_str(), binary.c_str(), "--headless", "--bot",
              "--runs", runs.c_str(), "--seed", "5", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream in(report);
    long kib = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(in >> kib)) {
      state.SkipWithError("the bot session failed");
      break;
    }
    peakMiB = std::max(peakMiB, static_cast<double>(kib) / 1024.0);
  }
  state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_PeakResidentMemory)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
