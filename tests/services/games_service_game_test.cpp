// The games service in the whole game: sign-in, leaderboard submissions, score achievements and
// the service's screens, with the offline service.
#include <gtest/gtest.h>

#include "frame/pref_keys.h"
#include "services/service_game.h"

namespace lw::testing {
namespace {

using nlohmann::json;

// The tests play the real game through ServiceGame: script lines go in through its constructor and
// Ok, PlayRun plays to a given score, and Dump returns the state as JSON. Submissions,
// achievements and events are compared as whole lists, so one entry too many fails as surely as
// one missing.
TEST(GamesServiceGameTest, TheScoreIsSubmittedOnlyAtOrAboveTheHighScoreAndOnlyWhenSignedIn) {
  struct Case {
    int score;
    bool signedIn;
    bool submitted;
  };
  for (const Case c : {Case{12, true, false}, Case{30, true, true}, Case{31, true, true}, Case{31, false, false}}) {
    // With 30 as the high score, 12 lies below it, 30 equals it and 31 beats it. The fourth case
    // repeats 31 signed out, so only the sign-in state separates it from the third.
    ServiceGame game({"set HighScore 30"});
    if (!c.signedIn) game.Ok("service signout");
    game.Dump();
    game.PlayRun(c.score, 0);
    const json d = game.Dump();
    // Checked first, so that an empty leaderboard in the signed-out case cannot come from some
    // other state.
    EXPECT_EQ(d["signedIn"].get<bool>(), c.signedIn);
    if (c.submitted)
      EXPECT_EQ(d["leaderboard"],
                json::parse(R"([{"id":"leaderboard_lanewise_leaderboard","score":)" + std::to_string(c.score) + "}]"))
          << c.score;
    else
      EXPECT_EQ(d["leaderboard"], json::array()) << c.score << (c.signedIn ? " signed in" : " signed out");
  }
}

TEST(GamesServiceGameTest, ANewHighScoreOf1000ReportsTheFiveScoreAchievementsInOrder) {
  ServiceGame game;
  game.Dump();
  // A single run passes all five thresholds at once, so each one has to be reported and not just
  // the highest.
  game.PlayRun(1000, 0);
  EXPECT_EQ(game.Dump()["achievements"], json::parse(R"(["achievement_score_20", "achievement_score_100",
      "achievement_score_200", "achievement_score_500", "achievement_score_1000"])"));
  // The offline service keeps them: its screen lists them unlocked.
  game.Ok("press HomeButton.OnClickHomeButton");
  game.Ok("wait 1");
  game.Ok("press Leaderboards.ShowAchievements");
  const json d = game.Dump();
  EXPECT_TRUE(d["objects"]["LocalGames.achievements"]["shown"].get<bool>());
  EXPECT_EQ(d["objects"]["LocalGames.unlocked"]["text"], "5 of 14 unlocked");
}

TEST(GamesServiceGameTest, AScoreEqualToTheHighScoreUnlocksNothing) {
  // 150 is above the thresholds 20 and 100, so the empty list shows that achievements need a score
  // that beats the old one. The leaderboard is less strict and still takes the equal score.
  ServiceGame game({"set HighScore 150"});
  game.Dump();
  game.PlayRun(150, 0);
  const json d = game.Dump();
  EXPECT_EQ(d["achievements"], json::array());
  EXPECT_EQ(d["leaderboard"].size(), 1u);
}

TEST(GamesServiceGameTest, TheSignInButtonSendsItsEventEvenWhenSignInFailsAtOnce) {
  ServiceGame game({"service signin-error"});
  json d = game.Dump();
  EXPECT_FALSE(d["signedIn"].get<bool>());
  game.Ok("press Leaderboards.SignInToGamesService");
  d = game.Dump();
  EXPECT_EQ(d["events"],
            json::parse(R"([{"service":"counter","name":"LoginToGoogle","param":"TimesLogin","value":1}])"));
  EXPECT_FALSE(d["signedIn"].get<bool>());
  bool logged = false;
  for (const auto& line : d["log"])
    logged = logged || line["text"].get<std::string>().find("sign-in error") != std::string::npos;
  EXPECT_TRUE(logged) << d["log"].dump();
}

TEST(GamesServiceGameTest, SignedOutTheScreenButtonsSignInAndOpenNothing) {
  ServiceGame game({"service signin-refuse"});
  game.Ok("press Leaderboards.ShowLeaderboard");
  // Gives a wrongly opened screen two frames to appear before its absence is checked.
  game.Ok("frames 2");
  json d = game.Dump();
  EXPECT_FALSE(d["objects"]["LocalGames.leaderboard"]["shown"].get<bool>());
  EXPECT_FALSE(d["signedIn"].get<bool>());
  EXPECT_EQ(d["events"], json::array());  // only the sign-in button counts
  game.Ok("service signin-ok");
  game.Ok("press Leaderboards.ShowLeaderboard");
  d = game.Dump();
  EXPECT_TRUE(d["objects"]["LocalGames.leaderboard"]["shown"].get<bool>());
}

}  // namespace
}  // namespace lw::testing
