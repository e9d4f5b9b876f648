// The offline advertising service: timed loads, the placeholder with its countdown, and events
// raised through the main-thread queue, also for an advert the game no longer holds.
#include <gtest/gtest.h>

#include "backends/local/local_ads.h"
#include "services/local_world.h"

namespace lw::testing {
namespace {

// Steps the offline service by hand through a scene and a main-thread queue, with the service's
// Tick hooked into the world's step. Recorded() appends a word for each event an advert raises, so
// a test compares the whole history in order. An advert goes from a timed load to an overlay with
// a countdown, then a reward, then closing. Events pass through the queue, so a test must run a
// step between an action and the check of its event.
class LocalAdsTest : public ::testing::Test {
 protected:
  LocalAdsTest() : service(w.scene, w.queue) {
    w.tick = [this] { service.Tick(); };
  }
  std::shared_ptr<RewardedAd> Recorded() {
    auto ad = service.CreateRewardedAd("unit");
    ad->OnAdLoaded += [this](RewardedAd&) { events.push_back("loaded"); };
    ad->OnAdFailedToLoad += [this](RewardedAd&, const AdError&) { events.push_back("failedToLoad"); };
    ad->OnAdOpening += [this](RewardedAd&) { events.push_back("opening"); };
    ad->OnAdFailedToShow += [this](RewardedAd&, const AdError&) { events.push_back("failedToShow"); };
    ad->OnUserEarnedReward += [this](RewardedAd&, const AdReward&) { events.push_back("earned"); };
    ad->OnAdClosed += [this](RewardedAd&) { events.push_back("closed"); };
    return ad;
  }
  bool OverlayShown() const { return w.scene.Find("LocalAds.overlay") != nullptr; }
  // Neither lookup is checked for null, so call this only while the countdown label exists in the
  // scene.
  std::string Countdown() const { return w.scene.FindAny("LocalAds.countdown")->GetComponent<Label>()->text; }

  // Must stay above the service: members are built in declaration order, and the service's
  // constructor is given this world's scene and queue.
  LocalWorld w;
  local::LocalAdService service;
  std::vector<std::string> events;
};

TEST_F(LocalAdsTest, ALoadCompletesHalfASecondLaterAndIsReportedOnTheNextStep) {
  auto ad = Recorded();
  ad->LoadAd({});
  // 0.45 s is just short of the half second. The further 0.1 s passes it and leaves time for the
  // step that reports the load.
  w.Seconds(0.45);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(events.empty());
  w.Seconds(0.1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(LocalAdsTest, LoadsAskedForAfterTheSwitchFail) {
  auto before = Recorded();
  before->LoadAd({});
  // The first load is still under way when the switch changes, and it succeeds all the same. The
  // outcome is settled when LoadAd is called, not when the load completes.
  service.SetLoadsSucceed(false);
  auto after = Recorded();
  after->LoadAd({});
  w.Seconds(1);
  EXPECT_TRUE(before->IsLoaded());
  EXPECT_FALSE(after->IsLoaded());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "failedToLoad"}));
}

TEST_F(LocalAdsTest, AWatchedAdvertCountsDownPaysOnceAndClosesWhenThePlayerSaysSo) {
  auto ad = Recorded();
  ad->LoadAd({});
  w.Seconds(1);
  ad->Show();
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(service.showing());
  EXPECT_EQ(Countdown(), "Reward in 5");
  w.Frames();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
  w.Seconds(2);
  EXPECT_EQ(Countdown(), "Reward in 3");
  // With the 2 s before, this makes 5.1 s, just past the five-second countdown.
  w.Seconds(3.1);
  EXPECT_EQ(Countdown(), "Reward earned");
  EXPECT_EQ(events.back(), "earned");
  EXPECT_FALSE(service.EarnNow());  // paid out already
  EXPECT_TRUE(OverlayShown());      // until the player closes it
  w.scene.FindAny("LocalAds.Close")->GetComponent<Button>()->Click();
  EXPECT_FALSE(OverlayShown());
  w.Frames();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
  EXPECT_FALSE(ad->IsLoaded());  // spent
}

TEST_F(LocalAdsTest, ClosingBeforeTheEndPaysNothing) {
  auto ad = Recorded();
  ad->LoadAd({});
  w.Seconds(1);
  ad->Show();
  w.Seconds(1);
  EXPECT_TRUE(service.CloseNow());
  // One second was watched before closing, so this reaches 7 s in all. A countdown still running
  // after the close would have added an earned event by then.
  w.Seconds(6);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  // With no advert showing there is nothing to close, and the call reports that by returning
  // false.
  EXPECT_FALSE(service.CloseNow());
}

TEST_F(LocalAdsTest, AnAdvertNotLoadedFailsToShow) {
  auto ad = Recorded();
  ad->Show();
  w.Frames();
  EXPECT_EQ(events, std::vector<std::string>{"failedToShow"});
  EXPECT_FALSE(OverlayShown());
}

TEST_F(LocalAdsTest, AnAdvertNoLongerHeldStillRaisesItsEvents) {
  bool earned = false;
  {
    // The pointer lives only in this block, so when the block ends the service itself must keep
    // the shown advert alive until its events have been raised.
    auto ad = service.CreateRewardedAd("unit");
    ad->OnUserEarnedReward += [&](RewardedAd&, const AdReward&) { earned = true; };
    ad->LoadAd({});
    w.Seconds(1);
    ad->Show();
  }  // the game's last reference goes
  EXPECT_TRUE(service.EarnNow());
  EXPECT_FALSE(earned);  // raised on the next step, not inside the call
  w.Frames();
  EXPECT_TRUE(earned);
}

}  // namespace
}  // namespace lw::testing
