// What the offline games service remembers between launches, in one JSON file of the data
// folder: the local player's profile name, the best scores of each leaderboard with the date
// each was reached, and the unlocked achievements with their dates. Read once at start-up;
// every change is written whole by the background writer, readable by the player only. A damaged
// or unreadable file is moved aside and the service starts fresh; one that cannot be moved
// either is never overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backends/local/background_writer.h"

namespace lw::local {

struct BestScore {
  std::int64_t score = 0;
  std::string date;  // "YYYY-MM-DD"
};

class LocalGamesStore {
 public:
  static constexpr const char* kFileName = "games_service.json";
  // The leaderboard keeps this many of the player's best scores.
  static constexpr std::size_t kBestScores = 10;
  // Far beyond what the file can hold (a few dozen lists of ten scores and the achievements):
  // a bigger one is not the game's, and is not read into memory.
  static constexpr std::size_t kLargestFile = 1 << 20;

  // `writer` is non-owning and must outlive this.
  LocalGamesStore(BackgroundWriter& writer, std::filesystem::path file, std::string defaultPlayer);

  const std::string& player() const { return player_; }
  // Best first.
  const std::vector<BestScore>& Best(const std::string& leaderboardId) const;
  // True when the score entered the list (a score already there keeps its first date).
  bool Submit(const std::string& leaderboardId, std::int64_t score, const std::string& date);
  // Null when locked.
  const std::string* UnlockedOn(const std::string& achievementId) const;
  // True when it was locked; an achievement already unlocked keeps its date.
  bool Unlock(const std::string& achievementId, const std::string& date);

 private:
  void Load();
  void Save();

  BackgroundWriter& writer_;
  std::filesystem::path file_;
  std::string player_;
  std::map<std::string, std::vector<BestScore>> leaderboards_;
  std::map<std::string, std::string> achievements_;
  bool writable_ = true;  // false: the file there could not be read nor moved aside
};

}  // namespace lw::local
