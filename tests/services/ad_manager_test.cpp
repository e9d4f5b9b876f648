// The advert component against a recording advertising service: what it loads, shows and
// credits. The popup refresh and the triple-coin offer are covered with the whole game in
// rewards_test.cpp.
#include <gtest/gtest.h>

#include "frame/configuration.h"
#include "frame/pref_keys.h"
#include "services/ad_manager.h"
#include "services/service_world.h"

namespace lw::testing {
namespace {

class AdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.store.SetInt(keys::Coins, 100);
    ads = &w.Add<Ad_manager>("Ad_manager");
    w.Wake();
    w.Frames();  // its first frame loads the first advert
  }
  int Coins() const { return w.store.GetInt(keys::Coins); }

  ServiceWorld w;
  Ad_manager* ads = nullptr;
};

TEST_F(AdManagerTest, ItsFirstFrameStartsTheServiceAndLoadsOneAdvertForTheUnit) {
  EXPECT_EQ(w.ads.initializations, 1);
  ASSERT_EQ(w.ads.created.size(), 1u);
  EXPECT_EQ(w.ads.latest().unitId, config::kRewardedAdUnit);
  EXPECT_EQ(w.ads.latest().loadRequests, 1);
  EXPECT_EQ(ads->rewardedAd.get(), w.ads.created[0].get());
  EXPECT_EQ(ads->WhichReward, 0);
}

TEST_F(AdManagerTest, WatchingWithNoAdvertLoadedChangesNothing) {
  w.ads.latest().FailLoad();
  ads->Reward2();
  ads->UserChoseToWatchAd();
  EXPECT_EQ(w.ads.created.size(), 1u);  // no new load either
  EXPECT_EQ(w.ads.created[0]->shows, 0);
  EXPECT_EQ(ads->WhichReward, 2);  // the choice stays
  EXPECT_EQ(Coins(), 100);
}

TEST_F(AdManagerTest, WatchingShowsTheAdvertAndLoadsTheNextAtOnceAndAnotherWhenItCloses) {
  w.ads.latest().FinishLoad();
  ads->UserChoseToWatchAd();
  ASSERT_EQ(w.ads.created.size(), 2u);
  EXPECT_EQ(w.ads.created[0]->shows, 1);
  EXPECT_EQ(w.ads.created[1]->loadRequests, 1);
  EXPECT_EQ(ads->rewardedAd.get(), w.ads.created[1].get());

  w.ads.created[0]->Close();
  ASSERT_EQ(w.ads.created.size(), 3u);
  EXPECT_EQ(w.ads.created[2]->loadRequests, 1);
  EXPECT_EQ(ads->rewardedAd.get(), w.ads.created[2].get());  // the one made on close, and only it
}

TEST_F(AdManagerTest, TheRewardIsTheOneChosenWhenTheEventArrivesWhateverTheServiceSays) {
  struct Case {
    int choice;  // 0: none chosen since launch
    int coinsOfTheRun;
    int credited;
  };
  for (const Case c : {Case{0, 5, 0}, Case{1, 5, 10}, Case{1, 0, 0}, Case{2, 5, 200}}) {
    w.store.SetInt(keys::Coins, 100);
    w.score->CoinIG = c.coinsOfTheRun;
    if (c.choice == 1) ads->Reward1();
    if (c.choice == 2) ads->Reward2();
    w.ads.latest().FinishLoad();
    auto shown = w.ads.created.back();
    ads->UserChoseToWatchAd();
    // The shown advert has been replaced by now; its event still reaches the component.
    ASSERT_NE(ads->rewardedAd, shown);
    shown->Earn();
    EXPECT_EQ(Coins(), 100 + c.credited) << "choice " << c.choice << ", coins " << c.coinsOfTheRun;
    shown->Close();
  }
}

TEST_F(AdManagerTest, AChoiceStaysForTheNextAdverts) {
  ads->Reward2();
  for (int i = 0; i < 2; ++i) {
    w.ads.latest().FinishLoad();
    auto shown = w.ads.created.back();
    ads->UserChoseToWatchAd();
    shown->Earn();
    shown->Close();
  }
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(ads->WhichReward, 2);
}

TEST_F(AdManagerTest, AFailedLoadIsNotRetried) {
  w.ads.latest().FailLoad();
  w.Frames(240);
  EXPECT_EQ(w.ads.created.size(), 1u);
  EXPECT_EQ(w.ads.latest().loadRequests, 1);
}

}  // namespace
}  // namespace lw::testing
