// The games service's identifiers of the leaderboard and the fourteen achievements, named as
// the service's console exports them. The values are configuration (frame/configuration.h).
#pragma once

#include <array>
#include <string>

#include "frame/configuration.h"

namespace lw {

class ServiceIds {
 public:
  static constexpr const char* kLeaderboard = config::kLeaderboard;
  static constexpr const char* kScore20 = config::kAchievementScore20;
  static constexpr const char* kScore100 = config::kAchievementScore100;
  static constexpr const char* kScore200 = config::kAchievementScore200;
  static constexpr const char* kScore500 = config::kAchievementScore500;
  static constexpr const char* kScore1000 = config::kAchievementScore1000;
  static constexpr const char* kBuyACar = config::kAchievementBuyACar;
  static constexpr const char* kOwn10CarPacks = config::kAchievementOwn10CarPacks;
  static constexpr const char* kMasterCollector = config::kAchievementMasterCollector;
  static constexpr const char* kCollect1000Coins = config::kAchievementCollect1000Coins;
  static constexpr const char* kCollect10kCoins = config::kAchievementCollect10kCoins;
  static constexpr const char* kOwnAllTracks = config::kAchievementOwnAllTracks;
  static constexpr const char* kPlay10Games = config::kAchievementPlay10Games;
  static constexpr const char* kPlay100Games = config::kAchievementPlay100Games;
  static constexpr const char* kGodlikePlayer = config::kAchievementGodlikePlayer;

  struct Entry {
    const char* name;  // the constant's name, "achievement_score_20"
    const char* id;    // the service's identifier
  };
  // Every achievement, in the order the game lists them.
  static const std::array<Entry, 14>& Achievements();
  // The constant's name for an identifier; the identifier itself when it is none of these.
  static std::string NameOf(const std::string& id);
};

}  // namespace lw
