/*
 * Reads the saved integers afresh on every refresh, writes them to the labels and derives the
 * average, the better side, the owned count and the rank from them. OnEnable and ClearStats both
 * end in RefreshText, so no number is cached between showings. The same pass runs the long-term
 * achievement check and, at two exact game counts, asks for a review.
 */
#include "scoring/stats_ui.h"

#include <cstdint>
#include <string>

#include "frame/pref_keys.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scoring/long_term_achievements.h"
#include "scoring/review_prompt.h"

namespace lw {

namespace {

void ShowTheReview(Scene& scene) {
  if (auto* review = scene.FindObjectOfType<ReviewPrompt>()) review->ShowReview();
}

void Write(Label* label, const std::string& text) {
  if (label) label->text = text;
}

// The first band the high score falls in decides; a band whose ownership condition fails gives
// no rank from a lower band. Null: no band applies, the label keeps its text.
const char* Rank(std::int32_t high, int owned) {
  // With a high score of 250 and 15 items owned, the ADVANCED band wants 22 and fails, so the
  // result is null even though 15 would satisfy AVERAGE.
  if (high >= 1 && high <= 99) return "PLAYER STATUS: NOVICE";
  if (high >= 100 && high <= 199 && owned >= 12) return "PLAYER STATUS: AVERAGE";
  if (high >= 200 && high <= 299 && owned >= 22) return "PLAYER STATUS: ADVANCED";
  if (high >= 300 && high <= 499 && owned >= 30) return "PLAYER STATUS: EXPERT";
  if (high >= 500 && high <= 999 && owned >= 54) return "PLAYER STATUS: PRO";
  if (high >= 1000 && owned >= 72) return "PLAYER STATUS: GODLIKE";
  return nullptr;
}

}  // namespace

void StatsUI::OnEnable() { RefreshText(); }

void StatsUI::ClearStats() { RefreshText(); }

void StatsUI::RefreshText() {
  Scene& s = scene();
  const KeyValueStore& prefs = s.prefs();
  const std::int32_t high = prefs.GetInt(keys::kHighScore);
  const std::int32_t total = prefs.GetInt(keys::kTotalScore);
  const std::int32_t games = prefs.GetInt(keys::kTotalGames);
  const std::int32_t left = prefs.GetInt(keys::kLeftBrain);
  const std::int32_t right = prefs.GetInt(keys::kRightBrain);
  const std::int32_t collected = prefs.GetInt(keys::kCollected);

  Write(highScore, std::to_string(high));
  Write(totalScore, std::to_string(total));
  Write(leftMisses, std::to_string(left));
  Write(rightMisses, std::to_string(right));
  Write(coinsCollected, std::to_string(collected));
  Write(dodged, std::to_string(prefs.GetInt(keys::kDodged)));
  Write(numberOfGames, std::to_string(games));
  // A count of 0 would divide by zero, so the label keeps its text then. The division drops the
  // fraction: 250 points over 4 games show 62.
  if (games > 0) Write(averageScore, std::to_string(total / games));

  // Fewer failures on a side means better reflexes on it.
  if (left < right)
    Write(dominantSide, "You Have Better Reflexes On The Left Side.");
  else if (right < left)
    Write(dominantSide, "You Have Better Reflexes On The Right Side.");
  else
    Write(dominantSide, "You Have Perfectly Balanced Reflexes On Both Sides, As All Things Should Be.");

  int packs = 0;
  for (int pack = 1; pack <= keys::kPacks; ++pack) packs += prefs.GetInt(keys::PackOwnedKey(pack)) == 1 ? 1 : 0;
  int tracks = 0;
  for (int track = 1; track <= keys::kTracks; ++track) tracks += prefs.GetInt(keys::TrackOwnedKey(track)) == 1 ? 1 : 0;
  // A pack counts as four items and a track as one: 3 packs and 2 tracks give 2 + 4 * 3 = 14,
  // shown as 14/72.
  const int owned = tracks + 4 * packs;
  Write(carsOwned, std::to_string(owned) + "/72");

  if (const char* rank = Rank(high, owned)) Write(status, rank);
  ReportLongTermAchievements(s);
  // The review requests keep their exact counts.
  if (games == 100) ShowTheReview(s);
  // While the count stays at 27 every refresh asks again; a player who first opens the page at 28
  // is past this request.
  if (games == 27) ShowTheReview(s);
}

}  // namespace lw
