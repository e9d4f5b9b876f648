// Sharing the high score and asking for a review in the whole game.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/pref_keys.h"
#include "services/service_game.h"

namespace lw::testing {
namespace {

using nlohmann::json;

// Drives the game through console commands and judges it by the JSON dump taken afterwards:
// shares, reviews, analytics events, opened pages, log lines and the state of scene objects. Each
// scenario starts a new ServiceGame, whose set-up lines put saved values and service failures in
// place before the menu appears. Log lines are matched by their full text, so a wrong result or
// app name counts as not logged.
bool Logged(const json& dump, const std::string& text) {
  for (const auto& line : dump["log"])
    if (line["text"] == text) return true;
  return false;
}

TEST(ShareGameTest, AScreenshotShareKeepsThePictureSendsTheEventAndCopiesTheChallenge) {
  ServiceGame game({"set HighScore 20"});
  game.PlayRun(25, 0);  // a new high score: the share button shows
  game.Dump();
  const auto shot = game.s.session().cacheFolder() / "shared img.png";
  // With no picture there before the press, the file found later must come from this share.
  ASSERT_FALSE(std::filesystem::exists(shot));
  game.Ok("press GameOverPopUp.shareButton");
  // The screenshot share waits for the end of the frame, so the press alone opens no sheet.
  game.Ok("frames 1");
  const json d = game.Dump();
  ASSERT_EQ(d["shares"].size(), 1u);
  EXPECT_EQ(d["shares"][0]["subject"], "Lanewise - Mindfork");
  // The text uses the saved high score, which this run raised from 20 to 25.
  EXPECT_EQ(d["shares"][0]["text"], "I Challenge You To Beat My High Score Of 25 In Lanewise!");
  EXPECT_EQ(d["shares"][0]["file"], shot.string());
  EXPECT_EQ(d["events"],
            json::parse(R"([{"service":"counter","name":"Share_Score_SS","param":"Times_Shared_SS","value":1}])"));
  EXPECT_TRUE(Logged(d, "Share result: Shared, selected app: Clipboard"));
  EXPECT_TRUE(d["objects"]["LocalShare.note"]["shown"].get<bool>());
  const std::string png = ServiceGame::Read(shot);
  // A PNG file opens with an eight-byte signature whose second to fourth bytes spell PNG; the size
  // is asserted first so that substr stays in range.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(ShareGameTest, ACancelledTextShareWritesNoFileAndStillCounts) {
  ServiceGame game({"set HighScore 20", "service share-result not-shared"});
  game.PlayRun(5, 0);
  game.Dump();
  game.Ok("press ShareScore.ShareWithoutCapture");
  game.Ok("frames 1");
  const json d = game.Dump();
  ASSERT_EQ(d["shares"].size(), 1u);
  EXPECT_TRUE(d["shares"][0]["file"].is_null());
  // A run of 5 does not beat the saved 20, so the challenge still names 20.
  EXPECT_EQ(d["shares"][0]["text"], "I Challenge You To Beat My High Score Of 20 In Lanewise!");
  EXPECT_EQ(d["events"],
            json::parse(R"([{"service":"counter","name":"Share_Score","param":"Times_Shared_NoSS","value":1}])"));
  // The text ends after the colon and space: a cancelled share reports an empty app name, and the
  // exact match would refuse any other.
  EXPECT_TRUE(Logged(d, "Share result: NotShared, selected app: "));
  EXPECT_FALSE(std::filesystem::exists(game.s.session().cacheFolder() / "shared img.png"));
}

TEST(ReviewGameTest, TheStatisticsPageAsksForAReviewAt27GamesAndNotAt28) {
  // The neighbours 26 and 28 show that the request is tied to exactly 27 games; a test for "at
  // least" or "at most" 27 would fail on one of them.
  for (const auto& [games, reviews] : {std::pair{27, 1}, std::pair{28, 0}, std::pair{26, 0}}) {
    ServiceGame game({"set TotalGames " + std::to_string(games)});
    game.Dump();
    game.Ok("press PlayerStatsButton.OnClickPlayerStatsButton");
    game.Ok("frames 3");
    const json d = game.Dump();
    EXPECT_EQ(d["reviews"], reviews) << games << " games";
    EXPECT_EQ(d["objects"]["LocalReview.dialog"]["shown"], reviews == 1);
    EXPECT_EQ(d["events"], json::array());  // the game's own request counts nothing
  }
}

TEST(ReviewGameTest, TheReviewButtonCountsEachPressAlsoWhenTheStoreFails) {
  // The failure is set before the first press, so both requests meet it: no review is shown, yet
  // two events remain.
  ServiceGame game({"service review-fail"});
  game.Ok("press ReviewRequest.AskForReview");
  game.Ok("press ReviewRequest.AskForReview");
  game.Ok("frames 3");
  const json d = game.Dump();
  EXPECT_EQ(d["reviews"], 0);
  ASSERT_EQ(d["events"].size(), 2u);
  // The second event also carries 1, so each press reports a single step and not a running total.
  EXPECT_EQ(d["events"][1],
            json::parse(R"({"service":"counter","name":"IChooseToReview","param":"TimesReviewOpen","value":1})"));
}

TEST(ReviewGameTest, TheRatingButtonOpensTheStorePage) {
  ServiceGame game;
  game.Dump();
  game.Ok("press StoreRating.RateUs");
  const json d = game.Dump();
  ASSERT_EQ(d["urls"].size(), 1u);
  // Only the start of the address is fixed here; the app's id may be anything.
  EXPECT_EQ(d["urls"][0].get<std::string>().rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
}

}  // namespace
}  // namespace lw::testing
