// The games service's identifiers of the leaderboard and the fourteen achievements, named as
// the service's console exports them. The values are configuration (frame/configuration.h).
#pragma once

#include <array>
#include <string>

#include "frame/configuration.h"

namespace lw {

class GPGSIds {
 public:
  static constexpr const char* leaderboard_lanewise_leaderboard = config::kLeaderboard;
  static constexpr const char* achievement_score_20 = config::kAchievementScore20;
  static constexpr const char* achievement_score_100 = config::kAchievementScore100;
  static constexpr const char* achievement_score_200 = config::kAchievementScore200;
  static constexpr const char* achievement_score_500 = config::kAchievementScore500;
  static constexpr const char* achievement_score_1000 = config::kAchievementScore1000;
  static constexpr const char* achievement_buy_a_car = config::kAchievementBuyACar;
  static constexpr const char* achievement_own_10_car_packs = config::kAchievementOwn10CarPacks;
  static constexpr const char* achievement_master_collector = config::kAchievementMasterCollector;
  static constexpr const char* achievement_collect_1000_coins = config::kAchievementCollect1000Coins;
  static constexpr const char* achievement_collect_10k_coins = config::kAchievementCollect10kCoins;
  static constexpr const char* achievement_own_all_tracks = config::kAchievementOwnAllTracks;
  static constexpr const char* achievement_play_10_games = config::kAchievementPlay10Games;
  static constexpr const char* achievement_play_100_games = config::kAchievementPlay100Games;
  static constexpr const char* achievement_godlike_player = config::kAchievementGodlikePlayer;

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
