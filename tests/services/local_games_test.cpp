// The offline games service: the local profile, the leaderboard and achievements kept in the
// data folder, and the service's two screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "backends/local/background_writer.h"
#include "backends/local/local_games_service.h"
#include "backends/local/wall_clock.h"
#include "platform/service_error.h"
#include "services/local_world.h"

namespace lw::testing {
namespace {

// A2 counts towards its goal from a number the test moves.
std::int64_t bought = 0;
// A1 has no progress function, so its screen row can say only "Locked". A2 supplies one that reads
// the shared counter each time it is called, with a goal of 1 and the word to show after the
// numbers.
local::GamesCatalogue Catalogue() {
  return {{"LB", "LEADERBOARD", "", {}},
          {{"A1", "Score 20", "Set a high score of 20", {}}, {"A2", "Buy A Car", "Buy your first car pack", [] {
                                                                return local::AchievementProgress{bought, 1, "bought"};
                                                              }}}};
}

// A service over the store in `folder` (by default the world's own); a new one in a new world is
// a new launch.
struct Launch {
  // Pass a folder only to reopen what another world left behind; the scene and queue still come
  // from the world given. The last argument is the player's name for the store.
  explicit Launch(LocalWorld& w, const std::filesystem::path& folder = {})
      : store(writer, (folder.empty() ? w.folder.path() : folder) / local::LocalGamesStore::kFileName, "Kim"),
        games(w.scene, w.queue, store, Catalogue()) {}
  // The order of these three members matters. Each is built from the ones above it, and
  // destruction runs in reverse, so the writer goes last and finishes the queued writes of the
  // store. The end of a Launch therefore leaves the file complete for the next one.
  local::BackgroundWriter writer;
  local::LocalGamesStore store;
  local::LocalGamesService games;
};

void SignIn(LocalWorld& w, local::LocalGamesService& games) {
  games.InitializeInstance({});
  games.Activate();
  games.AuthenticateLocalUser(nullptr);
  // Authentication completes on a later step, so without this frame the caller would still be
  // signed out and its reports would be refused.
  w.Frames();
}

// The label is used without a null check, so the name must exist in the scene.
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
  // Signing out first matters: the earlier sign-in would otherwise still hold, and the refusal
  // could not be told from it.
  games.SignOut();
  games.SetSignInMode(local::LocalGamesService::SignInMode::Refuse);
  games.AuthenticateLocalUser([&](bool ok) { results.push_back(ok); });
  w.Frames();
  EXPECT_FALSE(games.IsLocalUserAuthenticated());
  // The callback runs on refusal too, with false, so a caller always learns the outcome of these
  // two attempts.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  games.SetSignInMode(local::LocalGamesService::SignInMode::Error);
  // In this mode the very first call of the sequence throws, and no callback is involved.
  EXPECT_THROW(games.InitializeInstance({}), ServiceError);
}

TEST(LocalGamesTest, TheLeaderboardKeepsTheBestScoresWithTheirDatesAcrossLaunches) {
  LocalWorld w;
  {
    Launch launch(w);
    launch.games.ReportScore(50, "LB", nullptr);  // signed out: refused
    SignIn(w, launch.games);
    // The 50 is reported twice but takes one place, so the board below holds 80, 50 and 20. All
    // four reports are still counted, which with the refused one gives five submissions.
    for (const int score : {50, 80, 50, 20}) launch.games.ReportScore(score, "LB", nullptr);
    const auto submitted = launch.games.TakeSubmissions();
    EXPECT_EQ(submitted.size(), 5u);  // what the game handed over, refused or not
  }
  LocalWorld next;
  // The new scene is paired with the first world's folder. That world must stay alive until the
  // end, since the folder belongs to it.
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
  // Rank, player, score and date per row; a launch that entered nothing marks the best as its own.
  EXPECT_EQ(Text(next, "LocalGames.best[0].rank"), "1");
  EXPECT_EQ(Text(next, "LocalGames.best[0].player"), "Kim  (YOU)");
  EXPECT_EQ(Text(next, "LocalGames.best[0].score"), "80");
  EXPECT_EQ(Text(next, "LocalGames.best[0].date"), local::LocalDate());
  EXPECT_EQ(Text(next, "LocalGames.best[2].player"), "Kim");
  EXPECT_EQ(Text(next, "LocalGames.best[2].score"), "20");
  // A row without a score still has its labels, and they are blank: three scores fill rows 0 to 2,
  // so row 3 is the first empty one.
  for (const char* column : {".rank", ".player", ".score", ".date"})
    EXPECT_EQ(Text(next, std::string("LocalGames.best[3]") + column), "") << column;
  next.scene.FindAny("LocalGames.CloseLeaderboard")->GetComponent<Button>()->Click();
  EXPECT_FALSE(again.games.leaderboardShown());
}

TEST(LocalGamesTest, OnlyTheTenBestStay) {
  LocalWorld w;
  Launch launch(w);
  SignIn(w, launch.games);
  // Scores arrive in rising order, so every new one goes to the top. Once ten are kept, 11 pushes
  // out 1 and 12 pushes out 2, leaving 12 down to 3.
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
    // The refused report must not unlock A1, or the signed-in report after it would not be the
    // first to count.
    launch.games.ReportProgress("A1", 100.0, [&](bool ok) { accepted.push_back(ok); });  // signed out
    SignIn(w, launch.games);
    launch.games.ReportProgress("A1", 100.0, [&](bool ok) { accepted.push_back(ok); });
    w.Frames();
    EXPECT_EQ(accepted, (std::vector<bool>{false, true}));
    // The pending write has to reach the disk before the time is read; landing later, it would
    // look like a change made by the repeated report.
    launch.writer.Flush();
    const auto before = std::filesystem::last_write_time(w.folder.path() / local::LocalGamesStore::kFileName);
    launch.games.ReportProgress("A1", 100.0, nullptr);
    launch.writer.Flush();
    // An unchanged modification time shows that a repeated report does not even rewrite the file.
    EXPECT_EQ(std::filesystem::last_write_time(w.folder.path() / local::LocalGamesStore::kFileName), before);
    // Refused, accepted and repeated reports are all recorded as handed over, whatever became of
    // them.
    EXPECT_EQ(launch.games.TakeAchievementReports().size(), 3u);
  }
  LocalWorld next;
  Launch again(next, w.folder.path());
  // UnlockedOn returns null for a locked achievement, so this has to stop the test before the
  // pointer is dereferenced.
  ASSERT_NE(again.store.UnlockedOn("A1"), nullptr);
  EXPECT_EQ(*again.store.UnlockedOn("A1"), local::LocalDate());
  EXPECT_EQ(again.store.UnlockedOn("A2"), nullptr);
  again.games.ShowAchievementsUI();
  EXPECT_TRUE(again.games.achievementsShown());
  EXPECT_EQ(Text(next, "LocalGames.unlocked"), "1 of 2 unlocked");
  EXPECT_EQ(Text(next, "LocalGames.achievement[0]"), "Score 20");
  EXPECT_EQ(Text(next, "LocalGames.achievement[0].about"), "Set a high score of 20");
  EXPECT_EQ(Text(next, "LocalGames.achievement[0].state"), "Unlocked\n" + local::LocalDate());
  EXPECT_EQ(Text(next, "LocalGames.achievement[1]"), "Buy A Car");
  EXPECT_EQ(Text(next, "LocalGames.achievement[1].about"), "Buy your first car pack");
}

TEST(LocalGamesTest, ALockedAchievementShowsHowFarThePlayerIsEachTimeItsScreenOpens) {
  LocalWorld w;
  Launch launch(w);
  // The counter is shared by the whole file, so it is set here and not assumed to be zero.
  bought = 0;
  launch.games.ShowAchievementsUI();
  EXPECT_EQ(Text(w, "LocalGames.achievement[1].state"), "0 / 1 bought");
  EXPECT_EQ(Text(w, "LocalGames.achievement[0].state"), "Locked") << "no count towards it";
  bought = 4200;
  // Opening the screen again, without closing it, must call the progress function anew. The count
  // is not capped at the goal: 4200 against a goal of 1 is shown in full, with its thousands
  // grouped.
  launch.games.ShowAchievementsUI();
  EXPECT_EQ(Text(w, "LocalGames.achievement[1].state"), "4,200 / 1 bought");
}

TEST(LocalGamesTest, TheRowThisSessionEnteredIsMarkedAsThePlayersOwn) {
  LocalWorld w;
  Launch launch(w);
  SignIn(w, launch.games);
  // Sorted, these become 90, 65 and 40, so the last one entered lands at index 1. The mark follows
  // that entry and not the best score.
  for (const int score : {90, 40, 65}) launch.games.ReportScore(score, "LB", nullptr);
  launch.games.ShowLeaderboardUI();
  EXPECT_EQ(Text(w, "LocalGames.best[1].player"), "Kim  (YOU)") << "65 is second";
  EXPECT_EQ(Text(w, "LocalGames.best[0].player"), "Kim");
  EXPECT_EQ(Text(w, "LocalGames.best[2].player"), "Kim");
}

TEST(LocalGamesTest, CountsAreGroupedByThousands) {
  struct Case {
    std::int64_t n;
    const char* text;
  };
  // 999 and 1000 sit on either side of the first separator, and -1000 checks that the sign is not
  // counted as a digit. INT64_MIN has no positive counterpart in 64 bits, so a version that simply
  // negated its input would overflow.
  for (const Case c :
       {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{4200, "4,200"}, Case{10000, "10,000"},
        Case{1234567, "1,234,567"}, Case{-1000, "-1,000"}, Case{INT64_MIN, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(local::Grouped(c.n), c.text) << c.n;
}

TEST(LocalGamesTest, ADamagedFileIsKeptAsideAndTheServiceStartsFresh) {
  LocalWorld w;
  const auto file = w.folder.path() / local::LocalGamesStore::kFileName;
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the store opens the file.
  std::ofstream(file) << "{ not json";
  // Must come before the Launch, because the store reads the file, and logs the damage, while it
  // is being constructed.
  LogRecorder log;
  Launch launch(w);
  EXPECT_TRUE(launch.store.Best("LB").empty());
  // Nothing could be read from the file, so the name given to the constructor is used.
  EXPECT_EQ(launch.store.player(), "Kim");
  // The unreadable file is kept under a new name, so its contents are not lost when the store next
  // writes.
  EXPECT_TRUE(std::filesystem::exists(w.folder.path() / "games_service.json.damaged"));
  ASSERT_EQ(log.Containing("damaged").size(), 1u);
  EXPECT_EQ(log.Containing("damaged")[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace lw::testing
