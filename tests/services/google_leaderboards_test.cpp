// The games-service component against a recording service: the sign-in sequence and its guard,
// the screens, the leaderboard and the achievements.
#include <gtest/gtest.h>

#include <set>

#include "services/google_leaderboards.h"
#include "services/gpgs_ids.h"
#include "services/service_world.h"

namespace lw::testing {
namespace {

using Calls = std::vector<std::string>;
// The complete sign-in sequence. Tests compare the whole list of recorded calls with it, so a
// missing, additional or reordered call fails them.
const Calls kSignIn{"InitializeInstance", "SetDebugLogEnabled", "Activate", "Authenticate"};

// SetUp stops after Wake and runs no frame. The component signs in on its first frame, so without
// one the call list starts empty, and a test that calls a method directly sees only the calls of
// that method.
class GoogleLeaderboardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    games = &w.Add<GoogleLeaderboards>("GoogleLeaderboards");
    w.Wake();
  }
  ServiceWorld w;
  GoogleLeaderboards* games = nullptr;
};

TEST_F(GoogleLeaderboardsTest, ItsFirstFrameRunsTheSignInSequenceInOrder) {
  w.Frames();
  EXPECT_EQ(w.games.calls, kSignIn);
  EXPECT_TRUE(w.games.debugLog);
  EXPECT_TRUE(w.analytics.counters.empty());  // only the button counts sign-ins
}

TEST_F(GoogleLeaderboardsTest, TheSignInButtonSendsItsEventAlsoWhenTheSequenceFailsAtOnce) {
  // The recording service fails at the named call but still records it, which is why
  // InitializeInstance appears in the list below. The failure must be handled inside LoginToGPGS,
  // since the event has to go out and the test goes on after the call.
  w.games.failAt = "InitializeInstance";
  LogRecorder log;
  games->LoginToGPGS();
  EXPECT_EQ(w.games.calls, Calls{"InitializeInstance"});  // the rest skipped
  ASSERT_EQ(w.analytics.counters.size(), 1u);
  EXPECT_EQ(w.analytics.counters[0].name, "LoginToGoogle");
  EXPECT_EQ(w.analytics.counters[0].parameter, "TimesLogin");
  EXPECT_EQ(w.analytics.counters[0].value, 1);
  const auto lines = log.Containing("games service unreachable at InitializeInstance");
  ASSERT_EQ(lines.size(), 1u);
  // An unreachable service is logged as information, not as an error.
  EXPECT_EQ(lines[0].level, LogLevel::Info);
}

TEST_F(GoogleLeaderboardsTest, AnErrorLaterInTheSequenceSkipsTheRest) {
  w.games.failAt = "Activate";
  games->LoginToGPGS();
  // Activate is the third of the four steps. It is recorded as the one that failed, and
  // Authenticate is never reached.
  EXPECT_EQ(w.games.calls, (Calls{"InitializeInstance", "SetDebugLogEnabled", "Activate"}));
  EXPECT_EQ(w.analytics.CounterNames(), Calls{"LoginToGoogle"});
}

TEST_F(GoogleLeaderboardsTest, TheScreensOpenOnlyWhenSignedInAndOtherwiseSignIn) {
  // Plain functions, not pointers to members: GCC 12's sanitizers misread those in a case table.
  struct Case {
    void (*press)(GoogleLeaderboards&);
    const char* screen;
  };
  const Case cases[] = {{[](GoogleLeaderboards& g) { g.ShowLeaderboard(); }, "ShowLeaderboardUI"},
                        {[](GoogleLeaderboards& g) { g.ShowAchievements(); }, "ShowAchievementsUI"}};
  for (const Case& c : cases) {
    // The recorded calls pile up across presses, so they are cleared before each one; otherwise
    // the exact comparisons would include the calls of the press before.
    w.games.calls.clear();
    w.games.authenticated = false;
    c.press(*games);
    // A signed-out press runs the full sign-in and makes no screen call after it. The player has
    // to press again once signed in.
    EXPECT_EQ(w.games.calls, kSignIn) << c.screen;
    w.games.calls.clear();
    w.games.authenticated = true;
    c.press(*games);
    // When signed in, the screen call is the only one: the sign-in sequence is not repeated.
    EXPECT_EQ(w.games.calls, Calls{c.screen});
  }
  EXPECT_TRUE(w.analytics.counters.empty());
}

TEST_F(GoogleLeaderboardsTest, TheScoreGoesToTheLeaderboardOnlyWhileSignedIn) {
  w.score->currentScore = -3;  // widened with its sign
  games->AddScoreToLeaderboard();
  EXPECT_TRUE(w.games.scores.empty());
  w.games.authenticated = true;
  games->AddScoreToLeaderboard();
  // One entry after two calls: the signed-out score was dropped, not kept back for sending after
  // sign-in.
  ASSERT_EQ(w.games.scores.size(), 1u);
  EXPECT_EQ(w.games.scores[0].score, -3);
  EXPECT_EQ(w.games.scores[0].leaderboard, GPGSIds::leaderboard_lanewise_leaderboard);
}

TEST_F(GoogleLeaderboardsTest, EachAchievementReportsItsOwnIdentifierCompleteSignedInOrNot) {
  using Op = void (GoogleLeaderboards::*)();
  // The row order matters. The operations are called in this order, and the last check in the loop
  // below expects GPGSIds::Achievements() to list the same identifiers at the same positions, so a
  // new achievement needs the same place in both.
  const std::pair<Op, const char*> table[] = {
      {&GoogleLeaderboards::Achievement20, GPGSIds::achievement_score_20},
      {&GoogleLeaderboards::Achievement100, GPGSIds::achievement_score_100},
      {&GoogleLeaderboards::Achievement200, GPGSIds::achievement_score_200},
      {&GoogleLeaderboards::Achievement500, GPGSIds::achievement_score_500},
      {&GoogleLeaderboards::Achievement1000, GPGSIds::achievement_score_1000},
      {&GoogleLeaderboards::AchievementCars1, GPGSIds::achievement_buy_a_car},
      {&GoogleLeaderboards::AchievementCars10, GPGSIds::achievement_own_10_car_packs},
      {&GoogleLeaderboards::AchievementCars17, GPGSIds::achievement_master_collector},
      {&GoogleLeaderboards::AchievementCoin1000, GPGSIds::achievement_collect_1000_coins},
      {&GoogleLeaderboards::AchievementCoins10000, GPGSIds::achievement_collect_10k_coins},
      {&GoogleLeaderboards::AchievementAllTracks, GPGSIds::achievement_own_all_tracks},
      {&GoogleLeaderboards::AchievementPlay10Games, GPGSIds::achievement_play_10_games},
      {&GoogleLeaderboards::AchievementPlay100Games, GPGSIds::achievement_play_100_games},
      {&GoogleLeaderboards::AchievementGodlike, GPGSIds::achievement_godlike_player},
  };
  for (const auto& [op, id] : table) (games->*op)();
  // Equal sizes show that the operations made one report each on the whole, and stop the test
  // before the loop could index past the end. Signed-in state is never set here, so the reports go
  // out without it.
  ASSERT_EQ(w.games.progress.size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(w.games.progress[i].first, table[i].second);
    // 100.0 is the full percentage, so each report unlocks the achievement outright with no
    // partial steps.
    EXPECT_EQ(w.games.progress[i].second, 100.0);
    EXPECT_EQ(GPGSIds::Achievements()[i].id, std::string(table[i].second)) << "the list keeps the game's order";
  }
}

TEST(GPGSIdsTest, EveryIdentifierIsDistinctAndNamedBack) {
  // A set drops duplicates. The leaderboard and the 14 achievements give 15 entries only if no
  // identifier is used twice; one shared identifier would leave 14.
  std::set<std::string> ids{GPGSIds::leaderboard_lanewise_leaderboard};
  for (const auto& entry : GPGSIds::Achievements()) {
    ids.insert(entry.id);
    EXPECT_EQ(GPGSIds::NameOf(entry.id), entry.name);
  }
  EXPECT_EQ(ids.size(), 15u);
  EXPECT_EQ(GPGSIds::NameOf(GPGSIds::leaderboard_lanewise_leaderboard), "leaderboard_lanewise_leaderboard");
}

}  // namespace
}  // namespace lw::testing
