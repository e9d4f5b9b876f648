/*
 * Pairs each achievement's constant name with its identifier in a table that is built on the first
 * call and shared by reference from then on. NameOf searches it to turn an identifier back into a
 * name.
 */
#include "services/gpgs_ids.h"

namespace lw {

const std::array<GPGSIds::Entry, 14>& GPGSIds::Achievements() {
  // The size is part of the type: a fifteenth row would not compile, but a row left out would
  // leave null pointers that NameOf must not compare with.
  static const std::array<Entry, 14> all{{
      {"achievement_score_20", achievement_score_20},
      {"achievement_score_100", achievement_score_100},
      {"achievement_score_200", achievement_score_200},
      {"achievement_score_500", achievement_score_500},
      {"achievement_score_1000", achievement_score_1000},
      {"achievement_buy_a_car", achievement_buy_a_car},
      {"achievement_own_10_car_packs", achievement_own_10_car_packs},
      {"achievement_master_collector", achievement_master_collector},
      {"achievement_collect_1000_coins", achievement_collect_1000_coins},
      {"achievement_collect_10k_coins", achievement_collect_10k_coins},
      {"achievement_own_all_tracks", achievement_own_all_tracks},
      {"achievement_play_10_games", achievement_play_10_games},
      {"achievement_play_100_games", achievement_play_100_games},
      {"achievement_godlike_player", achievement_godlike_player},
  }};
  return all;
}

std::string GPGSIds::NameOf(const std::string& id) {
  // The leaderboard has no row in the table, so it is compared separately.
  if (id == leaderboard_lanewise_leaderboard) return "leaderboard_lanewise_leaderboard";
  for (const Entry& entry : Achievements())
    if (id == entry.id) return entry.name;
  return id;
}

}  // namespace lw
