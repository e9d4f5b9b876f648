// The advert component against a recording advertising service: what it loads, shows and
// credits. The popup refresh and the triple-coin offer are covered with the whole game in
// rewards_test.cpp.
#include <gtest/gtest.h>

#include "frame/configuration.h"
#include "frame/pref_keys.h"
#include "services/rewarded_ads.h"
#include "services/service_world.h"

namespace lw::testing {
namespace {

class RewardedAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.store.SetInt(keys::kCoins, 100);
    ads_ = &w_.Add<RewardedAds>("RewardedAds");
    w_.Wake();
    w_.Frames();  // its first frame loads the first advert
  }
  int Coins() const { return w_.store.GetInt(keys::kCoins); }

  ServiceWorld w_;
  RewardedAds* ads_ = nullptr;
};

TEST_F(RewardedAdsTest, ItsFirstFrameStartsTheServiceAndLoadsOneAdvertForTheUnit) {
  EXPECT_EQ(w_.ads.initializations, 1);
  ASSERT_EQ(w_.ads.created.size(), 1u);
  EXPECT_EQ(w_.ads.latest().unitId, config::kRewardedAdUnit);
  EXPECT_EQ(w_.ads.latest().loadRequests, 1);
  EXPECT_EQ(ads_->rewardedAd.get(), w_.ads.created[0].get());
  EXPECT_EQ(ads_->chosenReward, 0);
}

TEST_F(RewardedAdsTest, WatchingWithNoAdvertLoadedChangesNothing) {
  w_.ads.latest().FailLoad();
  ads_->OfferBonusCoins();
  ads_->UserChoseToWatchAd();
  EXPECT_EQ(w_.ads.created.size(), 1u);  // no new load either
  EXPECT_EQ(w_.ads.created[0]->shows, 0);
  EXPECT_EQ(ads_->chosenReward, 2);  // the choice stays
  EXPECT_EQ(Coins(), 100);
}

TEST_F(RewardedAdsTest, WatchingShowsTheAdvertAndLoadsTheNextAtOnceAndAnotherWhenItCloses) {
  w_.ads.latest().FinishLoad();
  ads_->UserChoseToWatchAd();
  ASSERT_EQ(w_.ads.created.size(), 2u);
  EXPECT_EQ(w_.ads.created[0]->shows, 1);
  EXPECT_EQ(w_.ads.created[1]->loadRequests, 1);
  EXPECT_EQ(ads_->rewardedAd.get(), w_.ads.created[1].get());

  w_.ads.created[0]->Close();
  ASSERT_EQ(w_.ads.created.size(), 3u);
  EXPECT_EQ(w_.ads.created[2]->loadRequests, 1);
  EXPECT_EQ(ads_->rewardedAd.get(), w_.ads.created[2].get());  // the one made on close, and only it
}

TEST_F(RewardedAdsTest, TheRewardIsTheOneChosenWhenTheEventArrivesWhateverTheServiceSays) {
  struct Case {
    int choice;  // 0: none chosen since launch
    int coinsOfTheRun;
    int credited;
  };
  for (const Case c : {Case{0, 5, 0}, Case{1, 5, 10}, Case{1, 0, 0}, Case{2, 5, 200}}) {
    w_.store.SetInt(keys::kCoins, 100);
    w_.score->runCoins = c.coinsOfTheRun;
    if (c.choice == 1) ads_->OfferTripleCoins();
    if (c.choice == 2) ads_->OfferBonusCoins();
    w_.ads.latest().FinishLoad();
    auto shown = w_.ads.created.back();
    ads_->UserChoseToWatchAd();
    // The shown advert has been replaced by now; its event still reaches the component.
    ASSERT_NE(ads_->rewardedAd, shown);
    shown->Earn();
    EXPECT_EQ(Coins(), 100 + c.credited) << "choice " << c.choice << ", coins " << c.coinsOfTheRun;
    shown->Close();
  }
}

TEST_F(RewardedAdsTest, AChoiceStaysForTheNextAdverts) {
  ads_->OfferBonusCoins();
  for (int i = 0; i < 2; ++i) {
    w_.ads.latest().FinishLoad();
    auto shown = w_.ads.created.back();
    ads_->UserChoseToWatchAd();
    shown->Earn();
    shown->Close();
  }
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(ads_->chosenReward, 2);
}

TEST_F(RewardedAdsTest, AFailedLoadIsNotRetried) {
  w_.ads.latest().FailLoad();
  w_.Frames(240);
  EXPECT_EQ(w_.ads.created.size(), 1u);
  EXPECT_EQ(w_.ads.latest().loadRequests, 1);
}

}  // namespace
}  // namespace lw::testing
