// Rewarded adverts in the whole game: the triple-coin and the 200-coin rewards on the game-over
// popup, with the offline advertising service.
#include <gtest/gtest.h>

#include "frame/pref_keys.h"
#include "services/rewarded_ads.h"
#include "services/service_game.h"

namespace lw::testing {
namespace {

using nlohmann::json;

bool Shown(const json& dump, const std::string& name) { return dump["objects"][name]["shown"].get<bool>(); }

TEST(RewardsTest, Reward1AfterARunWithFiveCoinsAddsFifteenMoreAndDisablesTheOffer) {
  ServiceGame game({"set Coins 100", "set HighScore 50"});
  game.PlayRun(12, 5);
  EXPECT_EQ(game.Pref(keys::kCoins), 105);  // banked when the popup showed
  json d = game.Dump();
  EXPECT_TRUE(d["ads"]["loaded"].get<bool>());
  EXPECT_TRUE(d["objects"]["Garage.tripleButton"]["interactable"].get<bool>());

  game.Ok("press Garage.tripleButton");  // the offer
  EXPECT_TRUE(Shown(game.Dump(), "Garage.tripleOffer"));
  game.Ok("press RewardedAds.OfferTripleCoins");
  d = game.Dump();
  EXPECT_TRUE(d["ads"]["showing"].get<bool>());
  EXPECT_TRUE(Shown(d, "LocalAds.overlay"));
  EXPECT_EQ(game.Pref(keys::kCoins), 105);  // nothing until the advert pays

  game.Ok("wait 5.1");  // the placeholder's countdown ends: the reward
  EXPECT_EQ(game.Pref(keys::kCoins), 120);
  d = game.Dump();
  EXPECT_FALSE(d["objects"]["Garage.tripleButton"]["interactable"].get<bool>());
  EXPECT_EQ(d["objects"]["GameOverPopUp.totalCoins"]["text"], "120");
  EXPECT_EQ(d["objects"]["Garage.tripleOfferAmount"]["text"], "YOU WILL GET 15 COINS");
  EXPECT_FALSE(Shown(d, "Garage.tripleOffer"));  // the reward toggled it closed

  game.Ok("press LocalAds.Close");
  game.Ok("frames 2");
  EXPECT_FALSE(game.Dump()["ads"]["showing"].get<bool>());
  EXPECT_EQ(game.Pref(keys::kCoins), 120);
}

TEST(RewardsTest, Reward2TwiceInOneGameOverAddsTwoHundredAndTheRunsCoinsEachTime) {
  ServiceGame game({"set Coins 100"});
  game.PlayRun(3, 4);
  ASSERT_EQ(game.Pref(keys::kCoins), 104);
  for (int watched = 1; watched <= 2; ++watched) {
    game.Ok("press RewardedAds.OfferBonusCoins");
    game.Ok("service ad-earned");
    game.Ok("frames 1");
    EXPECT_EQ(game.Pref(keys::kCoins), 104 + watched * 204) << watched;
    game.Ok("service ad-closed");
    game.Ok("wait 0.6");  // the advert made on close is ready
  }
  EXPECT_EQ(game.Dump()["objects"]["GameOverPopUp.totalCoins"]["text"], "512");
}

TEST(RewardsTest, WithNoAdvertLoadedTheButtonsChangeNothing) {
  ServiceGame game({"service ads-fail", "set Coins 100"});
  game.PlayRun(3, 4);
  json d = game.Dump();
  EXPECT_FALSE(d["ads"]["loaded"].get<bool>());
  game.Ok("press RewardedAds.OfferBonusCoins");
  game.Ok("press Garage.tripleButton");
  game.Ok("press RewardedAds.OfferTripleCoins");
  game.Ok("wait 6");
  d = game.Dump();
  EXPECT_FALSE(d["ads"]["showing"].get<bool>());
  EXPECT_FALSE(Shown(d, "LocalAds.overlay"));
  EXPECT_EQ(game.Pref(keys::kCoins), 104);
  EXPECT_TRUE(d["objects"]["Garage.tripleButton"]["interactable"].get<bool>());
  EXPECT_EQ(game.s.Run("service ad-earned").count("error"), 1u);  // nothing on screen to report
}

TEST(RewardsTest, TheEarnedEventWithNoRewardChosenLeavesTheBalance) {
  ServiceGame game({"set Coins 100"});
  game.PlayRun(3, 4);
  // An advert started without a choice (as a scene control that skips OfferTripleCoins and OfferBonusCoins would).
  game.s.session().scene().FindObjectOfType<RewardedAds>()->UserChoseToWatchAd();
  game.Ok("frames 1");
  EXPECT_TRUE(game.Dump()["ads"]["showing"].get<bool>());
  game.Ok("service ad-earned");
  game.Ok("frames 2");
  EXPECT_EQ(game.Pref(keys::kCoins), 104);
  EXPECT_EQ(game.Dump()["objects"]["GameOverPopUp.totalCoins"]["text"], "104");
}

}  // namespace
}  // namespace lw::testing
