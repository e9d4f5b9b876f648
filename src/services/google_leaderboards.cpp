#include "services/google_leaderboards.h"

#include <cstdint>
#include <exception>

#include "frame/managers.h"
#include "platform/analytics.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "scoring/score_manager.h"
#include "services/gpgs_ids.h"

namespace lw {

namespace {
// The service's results change nothing in the game.
void Ignore(bool /*accepted*/) {}
}  // namespace

void GoogleLeaderboards::Start() {
  // The game has one scene, so there is no scene change for this object to survive.
  SignIn();
}

void GoogleLeaderboards::SignIn() {
  GamesService* games = scene().services().games;
  if (!games) return;
  try {
    const GamesClientConfiguration configuration{};
    games->InitializeInstance(configuration);
    games->SetDebugLogEnabled(true);
    games->Activate();
    games->AuthenticateLocalUser(Ignore);
  } catch (const std::exception& e) {
    Log::Info(e.what());
  }
}

void GoogleLeaderboards::LoginToGPGS() {
  SignIn();
  // Counts presses, signed in or not: the event goes whatever the sign-in did.
  if (CounterAnalytics* counters = scene().services().counters) counters->LogEvent("LoginToGoogle", "TimesLogin", 1);
}

void GoogleLeaderboards::ShowLeaderboard() {
  GamesService* games = scene().services().games;
  if (games && games->IsLocalUserAuthenticated()) {
    games->ShowLeaderboardUI();
    return;
  }
  // Signed out: sign in only; the player presses again once signed in.
  SignIn();
}

void GoogleLeaderboards::ShowAchievements() {
  GamesService* games = scene().services().games;
  if (games && games->IsLocalUserAuthenticated()) {
    games->ShowAchievementsUI();
    return;
  }
  SignIn();
}

void GoogleLeaderboards::AddScoreToLeaderboard() {
  GamesService* games = scene().services().games;
  if (!games || !games->IsLocalUserAuthenticated()) return;  // dropped, not kept for later
  const ScoreManager* score = Managers::Score();
  if (!score) return;
  games->ReportScore(static_cast<std::int64_t>(score->currentScore), GPGSIds::leaderboard_lanewise_leaderboard, Ignore);
}

void GoogleLeaderboards::Report(const char* achievementId) {
  // No sign-in check: the service takes the report or refuses it, and either way nothing changes.
  if (GamesService* games = scene().services().games) games->ReportProgress(achievementId, 100.0, Ignore);
}

void GoogleLeaderboards::Achievement20() { Report(GPGSIds::achievement_score_20); }
void GoogleLeaderboards::Achievement100() { Report(GPGSIds::achievement_score_100); }
void GoogleLeaderboards::Achievement200() { Report(GPGSIds::achievement_score_200); }
void GoogleLeaderboards::Achievement500() { Report(GPGSIds::achievement_score_500); }
void GoogleLeaderboards::Achievement1000() { Report(GPGSIds::achievement_score_1000); }
void GoogleLeaderboards::AchievementCars1() { Report(GPGSIds::achievement_buy_a_car); }
void GoogleLeaderboards::AchievementCars10() { Report(GPGSIds::achievement_own_10_car_packs); }
void GoogleLeaderboards::AchievementCars17() { Report(GPGSIds::achievement_master_collector); }
void GoogleLeaderboards::AchievementCoin1000() { Report(GPGSIds::achievement_collect_1000_coins); }
void GoogleLeaderboards::AchievementCoins10000() { Report(GPGSIds::achievement_collect_10k_coins); }
void GoogleLeaderboards::AchievementAllTracks() { Report(GPGSIds::achievement_own_all_tracks); }
void GoogleLeaderboards::AchievementPlay10Games() { Report(GPGSIds::achievement_play_10_games); }
void GoogleLeaderboards::AchievementPlay100Games() { Report(GPGSIds::achievement_play_100_games); }
void GoogleLeaderboards::AchievementGodlike() { Report(GPGSIds::achievement_godlike_player); }

}  // namespace lw
