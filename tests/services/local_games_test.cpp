// The offline games service: the local profile, the leaderboard and achievements kept in the
// data folder, and the service's two screens.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "backends/local/background_writer.h"
#include "backends/local/local_games_service.h"
#include "backends/local/wall_clock.h"
#include "platform/service_error.h"
#include "services/local_world.h"

namespace lw::testing {
namespace {

local::GamesCatalogue Catalogue() { return {{"LB", "LEADERBOARD"}, {{"A1", "Score 20"}, {"A2", "Buy A Car"}}}; }

// A service over the store in `folder` (by default the world's own); a new one in a new world is
// a new launch.
struct Launch {
  explicit Launch(LocalWorld& w, const std::filesystem::path& folder = {})
      : store(writer, (folder.empty() ? w.folder.path() : folder) / local::LocalGamesStore::kFileName, "Kim"),
        games(w.scene, w.queue, store, Catalogue()) {}
  local::BackgroundWriter writer;
  local::LocalGamesStore store;
  local::LocalGamesService games;
};

void SignIn(LocalWorld& w, local::LocalGamesService& games) {
  games.InitializeInstance({});
  games.Activate();
  games.AuthenticateLocalUser(nullptr);
  w.Frames();
}

std::string Text(LocalWorld& w, const std::string& name) { return w.scene.FindAny(name)->GetComponent<Label>()->text; }

TEST(LocalGamesTest, SignInCompletesOnALaterStepAndCanBeRefusedOrRaise) {
  LocalWorld w;
  Launch launch(w);
  auto& games = launch.games;
  std::vector<bool> results;
  games.AuthenticateLocalUser([&](bool ok) { results.push_back(ok); });
  EXPECT_FALSE(games.IsLocalUserAuthenticated());
  w.Frames();
  EXPECT_TRUE(games.IsLocalUserAuthenticated());
  games.SignOut();
  games.SetSignInMode(local::LocalGamesService::SignInMode::Refuse);
  games.AuthenticateLocalUser([&](bool ok) { results.push_back(ok); });
  w.Frames();
  EXPECT_FALSE(games.IsLocalUserAuthenticated());
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  games.SetSignInMode(local::LocalGamesService::SignInMode::Error);
  EXPECT_THROW(games.InitializeInstance({}), ServiceError);
}

TEST(LocalGamesTest, TheLeaderboardKeepsTheBestScoresWithTheirDatesAcrossLaunches) {
  LocalWorld w;
  {
    Launch launch(w);
    launch.games.ReportScore(50, "LB", nullptr);  // signed out: refused
    SignIn(w, launch.games);
    for (const int score : {50, 80, 50, 20}) launch.games.ReportScore(score, "LB", nullptr);
    const auto submitted = launch.games.TakeSubmissions();
    EXPECT_EQ(submitted.size(), 5u);  // what the game handed over, refused or not
  }
  LocalWorld next;
  Launch again(next, w.folder.path());
  const auto& best = again.store.Best("LB");
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].score, 80);
  EXPECT_EQ(best[1].score, 50);
  EXPECT_EQ(best[2].score, 20);
  EXPECT_EQ(best[0].date, local::LocalDate());
  again.games.ShowLeaderboardUI();
  EXPECT_TRUE(again.games.leaderboardShown());
  EXPECT_EQ(Text(next, "LocalGames.player"), "Best scores of Kim");
  EXPECT_EQ(Text(next, "LocalGames.best[0]"), "1.   80   " + local::LocalDate());
  EXPECT_EQ(Text(next, "LocalGames.best[3]"), "");
  next.scene.FindAny("LocalGames.CloseLeaderboard")->GetComponent<Button>()->Click();
  EXPECT_FALSE(again.games.leaderboardShown());
}

TEST(LocalGamesTest, OnlyTheTenBestStay) {
  LocalWorld w;
  Launch launch(w);
  SignIn(w, launch.games);
  for (int score = 1; score <= 12; ++score) launch.games.ReportScore(score, "LB", nullptr);
  const auto& best = launch.store.Best("LB");
  ASSERT_EQ(best.size(), local::LocalGamesStore::kBestScores);
  EXPECT_EQ(best.front().score, 12);
  EXPECT_EQ(best.back().score, 3);
}

TEST(LocalGamesTest, AnAchievementUnlocksOnceAndLaterReportsChangeNothing) {
  LocalWorld w;
  {
    Launch launch(w);
    std::vector<bool> accepted;
    launch.games.ReportProgress("A1", 100.0, [&](bool ok) { accepted.push_back(ok); });  // signed out
    SignIn(w, launch.games);
    launch.games.ReportProgress("A1", 100.0, [&](bool ok) { accepted.push_back(ok); });
    w.Frames();
    EXPECT_EQ(accepted, (std::vector<bool>{false, true}));
    launch.writer.Flush();
    const auto before = std::filesystem::last_write_time(w.folder.path() / local::LocalGamesStore::kFileName);
    launch.games.ReportProgress("A1", 100.0, nullptr);
    launch.writer.Flush();
    EXPECT_EQ(std::filesystem::last_write_time(w.folder.path() / local::LocalGamesStore::kFileName), before);
    EXPECT_EQ(launch.games.TakeAchievementReports().size(), 3u);
  }
  LocalWorld next;
  Launch again(next, w.folder.path());
  ASSERT_NE(again.store.UnlockedOn("A1"), nullptr);
  EXPECT_EQ(*again.store.UnlockedOn("A1"), local::LocalDate());
  EXPECT_EQ(again.store.UnlockedOn("A2"), nullptr);
  again.games.ShowAchievementsUI();
  EXPECT_TRUE(again.games.achievementsShown());
  EXPECT_EQ(Text(next, "LocalGames.unlocked"), "1 of 2 unlocked");
  EXPECT_EQ(Text(next, "LocalGames.achievement[0]"), "Score 20   " + local::LocalDate());
  EXPECT_EQ(Text(next, "LocalGames.achievement[1]"), "Buy A Car");
}

TEST(LocalGamesTest, ADamagedFileIsKeptAsideAndTheServiceStartsFresh) {
  LocalWorld w;
  const auto file = w.folder.path() / local::LocalGamesStore::kFileName;
  std::ofstream(file) << "{ not json";
  LogRecorder log;
  Launch launch(w);
  EXPECT_TRUE(launch.store.Best("LB").empty());
  EXPECT_EQ(launch.store.player(), "Kim");
  EXPECT_TRUE(std::filesystem::exists(w.folder.path() / "games_service.json.damaged"));
  ASSERT_EQ(log.Containing("damaged").size(), 1u);
  EXPECT_EQ(log.Containing("damaged")[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace lw::testing
