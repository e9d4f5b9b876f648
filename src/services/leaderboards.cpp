#include "services/leaderboards.h"

#include <cstdint>
#include <exception>

#include "frame/managers.h"
#include "platform/analytics.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "scoring/score_manager.h"
#include "services/service_ids.h"

namespace lw {

namespace {
// The service's results change nothing in the game.
void Ignore(bool /*accepted*/) {}
}  // namespace

void Leaderboards::Start() {
  // The game has one scene, so there is no scene change for this object to survive.
  SignIn();
}

void Leaderboards::SignIn() {
  GamesService* games = scene().services().games;
  if (!games) return;
  try {
    const GamesClientConfiguration configuration{};
    games->InitializeInstance(configuration);
    games->SetDebugLogEnabled(true);
    games->Activate();
    games->AuthenticateLocalUser(Ignore);
  } catch (const std::exception& e) {
    log::Info(e.what());
  }
}

void Leaderboards::SignInToGamesService() {
  SignIn();
  // Counts presses, signed in or not: the event goes whatever the sign-in did.
  if (CounterAnalytics* counters = scene().services().counters) counters->LogEvent("LoginToGoogle", "TimesLogin", 1);
}

void Leaderboards::ShowLeaderboard() {
  GamesService* games = scene().services().games;
  if (games && games->IsLocalUserAuthenticated()) {
    games->ShowLeaderboardUI();
    return;
  }
  // Signed out: sign in only; the player presses again once signed in.
  SignIn();
}

void Leaderboards::ShowAchievements() {
  GamesService* games = scene().services().games;
  if (games && games->IsLocalUserAuthenticated()) {
    games->ShowAchievementsUI();
    return;
  }
  SignIn();
}

void Leaderboards::AddScoreToLeaderboard() {
  GamesService* games = scene().services().games;
  if (!games || !games->IsLocalUserAuthenticated()) return;  // dropped, not kept for later
  const ScoreManager* score = Managers::Score();
  if (!score) return;
  games->ReportScore(static_cast<std::int64_t>(score->currentScore), ServiceIds::kLeaderboard, Ignore);
}

void Leaderboards::Report(const char* achievementId) {
  // No sign-in check: the service takes the report or refuses it, and either way nothing changes.
  if (GamesService* games = scene().services().games) games->ReportProgress(achievementId, 100.0, Ignore);
}

void Leaderboards::Achievement20() { Report(ServiceIds::kScore20); }
void Leaderboards::Achievement100() { Report(ServiceIds::kScore100); }
void Leaderboards::Achievement200() { Report(ServiceIds::kScore200); }
void Leaderboards::Achievement500() { Report(ServiceIds::kScore500); }
void Leaderboards::Achievement1000() { Report(ServiceIds::kScore1000); }
void Leaderboards::AchievementCars1() { Report(ServiceIds::kBuyACar); }
void Leaderboards::AchievementCars10() { Report(ServiceIds::kOwn10CarPacks); }
void Leaderboards::AchievementCars17() { Report(ServiceIds::kMasterCollector); }
void Leaderboards::AchievementCoin1000() { Report(ServiceIds::kCollect1000Coins); }
void Leaderboards::AchievementCoins10000() { Report(ServiceIds::kCollect10kCoins); }
void Leaderboards::AchievementAllTracks() { Report(ServiceIds::kOwnAllTracks); }
void Leaderboards::AchievementPlay10Games() { Report(ServiceIds::kPlay10Games); }
void Leaderboards::AchievementPlay100Games() { Report(ServiceIds::kPlay100Games); }
void Leaderboards::AchievementGodlike() { Report(ServiceIds::kGodlikePlayer); }

}  // namespace lw
