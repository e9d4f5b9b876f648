// The games-service component against a recording service: the sign-in sequence and its guard,
// the screens, the leaderboard and the achievements.
#include <gtest/gtest.h>

#include <set>

#include "services/leaderboards.h"
#include "services/service_ids.h"
#include "services/service_world.h"

namespace lw::testing {
namespace {

using Calls = std::vector<std::string>;
// The Leaderboards component runs in a ServiceWorld whose fake games service writes down the name
// of each call it gets, and the tests compare those lists whole. This is the complete sign-in
// sequence; a test that makes one step fail expects the part of it up to and including that step.
// The fake is steered through failAt and authenticated, while scores and achievement progress land
// in lists of their own.
const Calls kSignIn{"InitializeInstance", "SetDebugLogEnabled", "Activate", "Authenticate"};

// The component is added before the world wakes, and SetUp runs no frame. Each test therefore
// starts with an empty call list, without the sign-in that the first frame brings.
class LeaderboardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    games_ = &w_.Add<Leaderboards>("Leaderboards");
    w_.Wake();
  }
  ServiceWorld w_;
  // Points to the component that w_ created. It is the code under test, whereas w_.games is the
  // fake service it talks to.
  Leaderboards* games_ = nullptr;
};

TEST_F(LeaderboardsTest, ItsFirstFrameRunsTheSignInSequenceInOrder) {
  w_.Frames();
  EXPECT_EQ(w_.games.calls, kSignIn);
  EXPECT_TRUE(w_.games.debugLog);
  EXPECT_TRUE(w_.analytics.counters.empty());  // only the button counts sign-ins
}

TEST_F(LeaderboardsTest, TheSignInButtonSendsItsEventAlsoWhenTheSequenceFailsAtOnce) {
  // The fake records the failing call as well, so the list ends with the step named here.
  w_.games.failAt = "InitializeInstance";
  LogRecorder log;
  games_->SignInToGamesService();
  EXPECT_EQ(w_.games.calls, Calls{"InitializeInstance"});  // the rest skipped
  ASSERT_EQ(w_.analytics.counters.size(), 1u);
  EXPECT_EQ(w_.analytics.counters[0].name, "LoginToGoogle");
  EXPECT_EQ(w_.analytics.counters[0].parameter, "TimesLogin");
  EXPECT_EQ(w_.analytics.counters[0].value, 1);
  // The line names the step that failed, and it is logged once, at Info and not as an error.
  const auto lines = log.Containing("games service unreachable at InitializeInstance");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
}

TEST_F(LeaderboardsTest, AnErrorLaterInTheSequenceSkipsTheRest) {
  w_.games.failAt = "Activate";
  // Two calls succeed, the third is recorded and fails, and Authenticate is never reached. The
  // button's event is still sent exactly once.
  games_->SignInToGamesService();
  EXPECT_EQ(w_.games.calls, (Calls{"InitializeInstance", "SetDebugLogEnabled", "Activate"}));
  EXPECT_EQ(w_.analytics.CounterNames(), Calls{"LoginToGoogle"});
}

TEST_F(LeaderboardsTest, TheScreensOpenOnlyWhenSignedInAndOtherwiseSignIn) {
  // Plain functions, not pointers to members: GCC 12's sanitizers misread those in a case table.
  struct Case {
    void (*press)(Leaderboards&);
    const char* screen;
  };
  const Case cases[] = {{[](Leaderboards& g) { g.ShowLeaderboard(); }, "ShowLeaderboardUI"},
                        {[](Leaderboards& g) { g.ShowAchievements(); }, "ShowAchievementsUI"}};
  for (const Case& c : cases) {
    // Cleared before each press, so that each comparison sees the calls of one press alone.
    w_.games.calls.clear();
    // Needed for the second case, since the first one leaves the flag true.
    w_.games.authenticated = false;
    c.press(*games_);
    // The press that signs in does not open the screen as well: its name is missing from the list.
    EXPECT_EQ(w_.games.calls, kSignIn) << c.screen;
    w_.games.calls.clear();
    w_.games.authenticated = true;
    c.press(*games_);
    EXPECT_EQ(w_.games.calls, Calls{c.screen});
  }
  EXPECT_TRUE(w_.analytics.counters.empty());
}

TEST_F(LeaderboardsTest, TheScoreGoesToTheLeaderboardOnlyWhileSignedIn) {
  w_.score->currentScore = -3;  // widened with its sign
  games_->AddScoreToLeaderboard();
  EXPECT_TRUE(w_.games.scores.empty());
  w_.games.authenticated = true;
  games_->AddScoreToLeaderboard();
  // One entry after two calls: the score from the signed-out call was dropped, not kept for later.
  ASSERT_EQ(w_.games.scores.size(), 1u);
  EXPECT_EQ(w_.games.scores[0].score, -3);
  EXPECT_EQ(w_.games.scores[0].leaderboard, ServiceIds::kLeaderboard);
}

TEST_F(LeaderboardsTest, EachAchievementReportsItsOwnIdentifierCompleteSignedInOrNot) {
  using Op = void (Leaderboards::*)();
  // The rows must stand in the order of ServiceIds::Achievements(), because the loop below
  // compares both lists by index.
  const std::pair<Op, const char*> table[] = {
      {&Leaderboards::Achievement20, ServiceIds::kScore20},
      {&Leaderboards::Achievement100, ServiceIds::kScore100},
      {&Leaderboards::Achievement200, ServiceIds::kScore200},
      {&Leaderboards::Achievement500, ServiceIds::kScore500},
      {&Leaderboards::Achievement1000, ServiceIds::kScore1000},
      {&Leaderboards::AchievementCars1, ServiceIds::kBuyACar},
      {&Leaderboards::AchievementCars10, ServiceIds::kOwn10CarPacks},
      {&Leaderboards::AchievementCars17, ServiceIds::kMasterCollector},
      {&Leaderboards::AchievementCoin1000, ServiceIds::kCollect1000Coins},
      {&Leaderboards::AchievementCoins10000, ServiceIds::kCollect10kCoins},
      {&Leaderboards::AchievementAllTracks, ServiceIds::kOwnAllTracks},
      {&Leaderboards::AchievementPlay10Games, ServiceIds::kPlay10Games},
      {&Leaderboards::AchievementPlay100Games, ServiceIds::kPlay100Games},
      {&Leaderboards::AchievementGodlike, ServiceIds::kGodlikePlayer},
  };
  // Nothing here sets authenticated, which starts out false as the score test shows, so
  // achievements go out without the sign-in check that guards scores.
  for (const auto& [op, id] : table) (games_->*op)();
  // Stops the test on a short list, which the loop below would otherwise index past its end.
  ASSERT_EQ(w_.games.progress.size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(w_.games.progress[i].first, table[i].second);
    EXPECT_EQ(w_.games.progress[i].second, 100.0);
    EXPECT_EQ(ServiceIds::Achievements()[i].id, std::string(table[i].second)) << "the list keeps the game's order";
  }
}

TEST(ServiceIdsTest, EveryIdentifierIsDistinctAndNamedBack) {
  std::set<std::string> ids{ServiceIds::kLeaderboard};
  for (const auto& entry : ServiceIds::Achievements()) {
    ids.insert(entry.id);
    EXPECT_EQ(ServiceIds::NameOf(entry.id), entry.name);
  }
  // The leaderboard and 14 achievements make 15; two equal identifiers would collapse in the set
  // and lower the count.
  EXPECT_EQ(ids.size(), 15u);
  EXPECT_EQ(ServiceIds::NameOf(ServiceIds::kLeaderboard), "leaderboard_lanewise_leaderboard");
}

}  // namespace
}  // namespace lw::testing
