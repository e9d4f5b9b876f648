/*
 * Watches the game from outside, once a frame, and turns each run into a record that can be kept
 * as a file. AfterFrame compares the game's active flag and the cars' positions with those it
 * stored a frame earlier: a run that turns active goes to Begin, a resting car that has moved adds
 * a steer, and a run that turns inactive goes to End, which completes the record and hands it to
 * Keep. NextRunOn has to come before the run it is meant for, since Begin takes up the waiting
 * ticket.
 */
#include "app/run_keeper.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <tuple>
#include <vector>

#include "cars/car.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/owner_only_file.h"
#include "platform/scene.h"
#include "road/spawn_manager.h"
#include "scoring/score_manager.h"

namespace lw {

namespace {

// Index 0 is the left car, any other the right one; null without a game, so callers check.
Car* CarOf(std::size_t index) {
  GameManager* game = Managers::Game();
  if (!game) return nullptr;
  return index == 0 ? game->leftCar : game->rightCar;
}

// "run-1767225600-0000005210-1312.json": when it ended, the clock frame it began at (two runs of
// one second stay apart), its score.
std::string FileName(const RunRecord& record) {
  // Room for the longest numbers: 4 + 20 + 1 + 20 + 1 + 11 + 5 = 62 characters and the closing
  // zero.
  char name[96];
  std::snprintf(name, sizeof name, "run-%lld-%010llu-%d.json", static_cast<long long>(record.played),
                static_cast<unsigned long long>(record.startFrame), record.end.score);
  return name;
}

struct KeptFile {
  std::filesystem::path path;
  long long played = 0;
  unsigned long long start = 0;
  long long score = 0;
};

// Reads back what FileName wrote: the example above gives played 1767225600, start 5210 and score
// 1312. Any other name gives nothing, which keeps Prune from deleting files that do not look like
// records.
std::optional<KeptFile> ReadName(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.rfind("run-", 0) != 0 || name.size() < 10 || name.substr(name.size() - 5) != ".json") return std::nullopt;
  KeptFile kept{path};
  const char* at = name.data() + 4;
  const char* end = name.data() + name.size() - 5;
  // Reads one number and steps over a single dash after it, so a negative score, written as two
  // dashes in a row, still reads as negative.
  auto field = [&](auto& value) {
    auto [next, ec] = std::from_chars(at, end, value);
    if (ec != std::errc()) return false;
    at = next;
    if (at < end && *at == '-') ++at;
    return true;
  };
  if (!field(kept.played) || !field(kept.start) || !field(kept.score) || at != end) return std::nullopt;
  return kept;
}

}  // namespace

void RunKeeper::NextRunOn(std::uint32_t seed, nlohmann::json ticket, Scene& scene) {
  (void)scene;
  if (SpawnManager* spawner = Managers::Spawner()) spawner->nextRunSeed = seed;
  nextTicket_ = std::move(ticket);
}

void RunKeeper::AfterFrame(Scene& scene) {
  const std::uint64_t clock = scene.clock().frame();
  // A paused frame runs no game: nothing can have changed.
  if (clock == lastClock_) return;
  // Set before Begin and End run, as both take it for the current frame.
  lastClock_ = clock;
  const GameManager* game = Managers::Game();
  const bool active = game && game->isGameActive;
  if (active && !active_) Begin(scene);
  if (active_) {
    // Frames count from 1: a run begun at clock 5210 has frame 1 there and frame 240 at clock
    // 5449. The cap makes the narrowing lossless; End drops runs longer than that.
    const auto frame = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(clock - current_.startFrame + 1, kMaxRunFrames));
    for (std::size_t car = 0; car < 2; ++car) {
      const Car* c = CarOf(car);
      // A slide moves its car in the frame it begins, and only a car at rest begins one.
      if (c && resting_[car] && c->gameObject().position().x != x_[car]) current_.steers[car].push_back(frame);
    }
    // Comes after the steers, so that one made in the run's last frame is still recorded.
    if (!active) End(scene);
  }
  active_ = active;
  // Done outside runs as well: Begin needs to know where the cars stood in the frame before the
  // run.
  for (std::size_t car = 0; car < 2; ++car) {
    const Car* c = CarOf(car);
    if (!c) continue;
    const float x = c->gameObject().position().x;
    x_[car] = x;
    // An exact comparison: a car anywhere between its two lanes counts as sliding.
    resting_[car] = x == c->leftLane || x == c->rightLane;
    lane_[car] = x == c->rightLane ? 1 : 0;
  }
}

void RunKeeper::Begin(Scene& scene) {
  current_ = RunRecord{};
  current_.game = LANEWISE_VERSION;
  current_.startFrame = lastClock_;
  // A car still sliding when the run began (a tap just before RETRY) starts where no record can
  // put it: such a run is played, not kept.
  recordable_ = resting_[0] && resting_[1] && lastClock_ <= kMaxStartFrame;
  // Still the lanes of the frame before, so a steer in frame 1 starts from the right lane.
  current_.lanes = lane_;
  if (const SpawnManager* spawner = Managers::Spawner()) current_.seed = spawner->runSeed();
  current_.track = static_cast<int>(scene.prefs().GetInt(keys::kRoad));
  current_.mode = scene.prefs().GetInt(keys::kProMode) == 1 ? RunMode::Fast : RunMode::Normal;
  current_.ticket = std::move(nextTicket_);
  // The ticket goes with this run alone; the next has none unless NextRunOn is called again.
  nextTicket_.reset();
  // End compares these two with their later values to tell an ended run from one that was left.
  leftBefore_ = scene.prefs().GetInt(keys::kLeftBrain);
  rightBefore_ = scene.prefs().GetInt(keys::kRightBrain);
}

void RunKeeper::End(Scene& scene) {
  const std::int32_t left = scene.prefs().GetInt(keys::kLeftBrain);
  const std::int32_t right = scene.prefs().GetInt(keys::kRightBrain);
  // Left for the menu: not an ended run, and not one a record could play to its end.
  if (left == leftBefore_ && right == rightBefore_) return;
  const std::uint64_t frames = lastClock_ - current_.startFrame + 1;
  // A run refused here leaves last_ and lastFile_ as the previous run set them.
  if (!recordable_ || frames > kMaxRunFrames || current_.track < 1 || current_.track > 4) return;
  const ScoreManager* score = Managers::Score();
  current_.end.frame = static_cast<std::uint32_t>(frames);
  current_.end.score = score ? score->currentScore : 0;
  current_.end.coins = score ? score->runCoins : 0;
  // Whatever part of the score is not coins: a score of 1312 with 200 coins gives 1112.
  current_.end.catches = current_.end.score - current_.end.coins;
  // Left is looked at first, so it is named when both values changed.
  current_.end.half = left != leftBefore_ ? "left" : "right";
  current_.played = static_cast<std::int64_t>(std::time(nullptr));
  last_ = current_;
  Keep(current_);
}

void RunKeeper::Keep(const RunRecord& record) {
  // Cleared first, so that a run that could not be written does not leave an older run's path
  // behind.
  lastFile_.clear();
  if (folder_.empty()) return;
  std::error_code ec;
  // A failure here is not reported by itself; the write below then fails and is logged.
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path file = folder_ / FileName(record);
  std::string error;
  if (!ReplaceOwnerOnly(file, WriteRunRecord(record) + "\n", SystemWrite(), error)) {
    log::Error("Cannot keep the run's record " + file.string() + ": " + error);
    return;
  }
  lastFile_ = file;
  Prune(folder_, kLatestKept, kBestKept);
}

// Keeps the union of the newest `latest` and the best `best` files and removes the other records.
// With latest 2 and best 1, scores 50, 10, 20, 30 from oldest to newest keep 20 and 30 as latest
// and 50 as best; 10 goes.
void RunKeeper::Prune(const std::filesystem::path& folder, std::size_t latest, std::size_t best) {
  std::error_code ec;
  std::vector<KeptFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (auto kept = ReadName(entry.path()); kept && entry.is_regular_file(ec)) files.push_back(*kept);
  if (files.size() <= latest) return;
  std::vector<bool> keep(files.size(), false);
  // Indices are sorted rather than the files, so that the marks in `keep` hold across both orders.
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(files[a].played, files[a].start) > std::tie(files[b].played, files[b].start);
  });
  for (std::size_t i = 0; i < std::min(latest, order.size()); ++i) keep[order[i]] = true;
  // The best: the higher score, then the earlier run.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (files[a].score != files[b].score) return files[a].score > files[b].score;
    return std::tie(files[a].played, files[a].start) < std::tie(files[b].played, files[b].start);
  });
  for (std::size_t i = 0; i < std::min(best, order.size()); ++i) keep[order[i]] = true;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!keep[i]) std::filesystem::remove(files[i].path, ec);
}

}  // namespace lw
