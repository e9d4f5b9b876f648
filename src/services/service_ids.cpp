/*
 * Keeps one table of achievement names and identifiers, which the reverse lookup scans in order,
 * so the first match wins.
 */
#include "services/service_ids.h"

namespace lw {

const std::array<ServiceIds::Entry, 14>& ServiceIds::Achievements() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Fewer than fourteen rows would still compile, leaving null pointers that NameOf would
  // compare against.
  static const std::array<Entry, 14> kAll{{
      {"achievement_score_20", kScore20},
      {"achievement_score_100", kScore100},
      {"achievement_score_200", kScore200},
      {"achievement_score_500", kScore500},
      {"achievement_score_1000", kScore1000},
      {"achievement_buy_a_car", kBuyACar},
      {"achievement_own_10_car_packs", kOwn10CarPacks},
      {"achievement_master_collector", kMasterCollector},
      {"achievement_collect_1000_coins", kCollect1000Coins},
      {"achievement_collect_10k_coins", kCollect10kCoins},
      {"achievement_own_all_tracks", kOwnAllTracks},
      {"achievement_play_10_games", kPlay10Games},
      {"achievement_play_100_games", kPlay100Games},
      {"achievement_godlike_player", kGodlikePlayer},
  }};
  return kAll;
}

std::string ServiceIds::NameOf(const std::string& id) {
  // The leaderboard has no row in the table, so it is matched separately.
  if (id == kLeaderboard) return "leaderboard_lanewise_leaderboard";
  for (const Entry& entry : Achievements())
    if (id == entry.id) return entry.name;
  return id;
}

}  // namespace lw
