/*
 * Reads the saved counts and reports each mark they have reached, keeping no record of what was
 * reported before. The watch component compares four of those counts on each update and runs the
 * whole report again when one differs.
 */
#include "scoring/long_term_achievements.h"

#include "frame/pref_keys.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "scoring/achievements.h"

namespace lw {

void ReportLongTermAchievements(Scene& scene) {
  auto* games = scene.FindObjectOfType<Achievements>();
  if (!games) return;
  const KeyValueStore& prefs = scene.prefs();
  int packs = 0;
  for (int pack = 1; pack <= keys::kPacks; ++pack) packs += prefs.GetInt(keys::PackOwnedKey(pack)) == 1 ? 1 : 0;
  int tracks = 0;
  for (int track = 1; track <= keys::kTracks; ++track) tracks += prefs.GetInt(keys::TrackOwnedKey(track)) == 1 ? 1 : 0;
  // A pack weighs as much as four tracks: 17 packs and 4 tracks give 68 + 4 = 72, just enough for
  // the mark below.
  const int owned = tracks + 4 * packs;
  const std::int32_t collected = prefs.GetInt(keys::kCollected);
  const std::int32_t played = prefs.GetInt(keys::kTotalGames);
  if (prefs.GetInt(keys::kHighScore) >= 1000 && owned >= 72) games->AchievementGodlike();
  // Pack 1 is owned from the first launch, so two packs means one bought.
  if (packs >= 2) games->AchievementCars1();
  if (packs >= 10) games->AchievementCars10();
  if (packs >= 17) games->AchievementCars17();
  if (tracks >= 4) games->AchievementAllTracks();
  if (collected >= 1000) games->AchievementCoin1000();
  if (collected >= 10000) games->AchievementCoins10000();
  if (played >= 10) games->AchievementPlay10Games();
  if (played >= 100) games->AchievementPlay100Games();
}

// Asking also stores the new values, so a change is seen by one call only and several counts
// moving together cause one report.
bool AchievementWatch::Moved() {
  const KeyValueStore& prefs = scene().prefs();
  const std::int32_t coins = prefs.GetInt(keys::kCoins), games = prefs.GetInt(keys::kTotalGames),
                     collected = prefs.GetInt(keys::kCollected), high = prefs.GetInt(keys::kHighScore);
  const bool moved = coins != coins_ || games != games_ || collected != collected_ || high != high_;
  coins_ = coins;
  games_ = games;
  collected_ = collected;
  high_ = high;
  return moved;
}

void AchievementWatch::Start() {
  // The result is ignored: this call only sets the baseline, so the first Update does not repeat
  // the report made here.
  Moved();
  ReportLongTermAchievements(scene());
}

void AchievementWatch::Update() {
  if (Moved()) ReportLongTermAchievements(scene());
}

}  // namespace lw
