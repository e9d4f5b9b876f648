// Keeps a record of every run the session plays (record/run_record.h), made by watching the game
// after each frame: when a run begins, the frame each car begins a slide, how the run ends. The
// records go into `runs/` in the data folder, one file each; the folder keeps the latest hundred
// and the ten best, and the rest go as a new one comes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "record/run_record.h"

namespace lw {

class Scene;

class RunKeeper {
 public:
  static constexpr std::size_t kLatestKept = 100;
  static constexpr std::size_t kBestKept = 10;

  // `folder` is where the records go (created when the first one comes); empty keeps none on
  // disk, only the last in memory.
  explicit RunKeeper(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The road seed and the server's ticket of the next run to start (a ranked run).
  void NextRunOn(std::uint32_t seed, nlohmann::json ticket, Scene& scene);

  // After every frame the session feeds.
  void AfterFrame(Scene& scene);

  // The record of the last run that ended, and the file it was kept in (empty when none).
  const std::optional<RunRecord>& lastRecord() const { return last_; }
  const std::filesystem::path& lastFile() const { return lastFile_; }

  // Removes all but the latest `latest` and the best `best` records of `folder` (file names
  // carry the time and the score, so nothing is read).
  static void Prune(const std::filesystem::path& folder, std::size_t latest, std::size_t best);

 private:
  void Begin(Scene& scene);
  void End(Scene& scene);
  void Keep(const RunRecord& record);

  std::filesystem::path folder_;
  std::uint64_t lastClock_ = 0;
  bool active_ = false;
  // Where each car stood after the last frame, and whether it rested in a lane.
  std::array<float, 2> x_{};
  std::array<bool, 2> resting_{};
  std::array<int, 2> lane_{};
  bool recordable_ = false;
  RunRecord current_;
  std::int32_t leftBefore_ = 0;
  std::int32_t rightBefore_ = 0;
  std::optional<nlohmann::json> nextTicket_;
  std::optional<RunRecord> last_;
  std::filesystem::path lastFile_;
};

}  // namespace lw
