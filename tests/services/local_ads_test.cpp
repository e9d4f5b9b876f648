// The offline advertising service: timed loads, the placeholder with its countdown, and events
// raised through the main-thread queue, also for an advert the game no longer holds.
#include <gtest/gtest.h>

#include "backends/local/local_ads.h"
#include "services/local_world.h"

namespace lw::testing {
namespace {

// Adverts are created by a LocalAdService that works on LocalWorld's scene and queue, and their
// events are collected as words in events_. A world frame runs the scene, then the queue, then the
// service's Tick, so an event queued in Tick or by a direct call reaches its handlers one frame
// later. That is why the tests run a frame between an action and the check of its event. The world
// is declared before the service, so the scene and queue outlive it.
class LocalAdsTest : public ::testing::Test {
 protected:
  LocalAdsTest() : service_(w_.scene, w_.queue) {
    w_.tick = [this] { service_.Tick(); };
  }
  // Subscribes to all six events. The handlers capture the fixture and not the advert, so they do
  // not keep the advert alive.
  std::shared_ptr<RewardedAd> Recorded() {
    auto ad = service_.CreateRewardedAd("unit");
    ad->onAdLoaded += [this](RewardedAd&) { events_.push_back("loaded"); };
    ad->onAdFailedToLoad += [this](RewardedAd&, const AdError&) { events_.push_back("failedToLoad"); };
    ad->onAdOpening += [this](RewardedAd&) { events_.push_back("opening"); };
    ad->onAdFailedToShow += [this](RewardedAd&, const AdError&) { events_.push_back("failedToShow"); };
    ad->onUserEarnedReward += [this](RewardedAd&, const AdReward&) { events_.push_back("earned"); };
    ad->onAdClosed += [this](RewardedAd&) { events_.push_back("closed"); };
    return ad;
  }
  bool OverlayShown() const { return w_.scene.Find("LocalAds.overlay") != nullptr; }
  // Dereferences what it finds without a check, so call it only after an advert has been shown.
  std::string Countdown() const { return w_.scene.FindAny("LocalAds.countdown")->GetComponent<Label>()->text; }

  LocalWorld w_;
  local::LocalAdService service_;
  std::vector<std::string> events_;
};

TEST_F(LocalAdsTest, ALoadCompletesHalfASecondLaterAndIsReportedOnTheNextStep) {
  auto ad = Recorded();
  ad->LoadAd({});
  w_.Seconds(0.45);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(events_.empty());
  // Brings the total to 0.55 seconds: past the half second, with frames to spare for the queue to
  // deliver the event.
  w_.Seconds(0.1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
}

TEST_F(LocalAdsTest, LoadsAskedForAfterTheSwitchFail) {
  auto before = Recorded();
  before->LoadAd({});
  // The outcome is settled when LoadAd is called: the first advert, still loading at this point,
  // succeeds all the same.
  service_.SetLoadsSucceed(false);
  auto after = Recorded();
  after->LoadAd({});
  w_.Seconds(1);
  EXPECT_TRUE(before->IsLoaded());
  EXPECT_FALSE(after->IsLoaded());
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "failedToLoad"}));
}

TEST_F(LocalAdsTest, AWatchedAdvertCountsDownPaysOnceAndClosesWhenThePlayerSaysSo) {
  auto ad = Recorded();
  ad->LoadAd({});
  w_.Seconds(1);
  ad->Show();
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(service_.showing());
  EXPECT_EQ(Countdown(), "Reward in 5");
  w_.Frames();
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening"}));
  w_.Seconds(2);
  // One frame and two seconds of the five are gone, so a little under three remain and the label
  // rounds up.
  EXPECT_EQ(Countdown(), "Reward in 3");
  // Passes the five seconds and leaves time for the event to come through the queue.
  w_.Seconds(3.1);
  EXPECT_EQ(Countdown(), "Reward earned");
  EXPECT_EQ(events_.back(), "earned");
  EXPECT_FALSE(service_.EarnNow());  // paid out already
  EXPECT_TRUE(OverlayShown());       // until the player closes it
  w_.scene.FindAny("LocalAds.Close")->GetComponent<Button>()->Click();
  EXPECT_FALSE(OverlayShown());
  w_.Frames();
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
  EXPECT_FALSE(ad->IsLoaded());  // spent
}

TEST_F(LocalAdsTest, ClosingBeforeTheEndPaysNothing) {
  auto ad = Recorded();
  ad->LoadAd({});
  w_.Seconds(1);
  ad->Show();
  w_.Seconds(1);
  EXPECT_TRUE(service_.CloseNow());
  // Runs well past the moment the reward would have fallen due, which shows that closing stopped
  // the countdown.
  w_.Seconds(6);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "closed"}));
  EXPECT_FALSE(service_.CloseNow());
}

TEST_F(LocalAdsTest, AnAdvertNotLoadedFailsToShow) {
  auto ad = Recorded();
  ad->Show();
  w_.Frames();
  EXPECT_EQ(events_, std::vector<std::string>{"failedToShow"});
  EXPECT_FALSE(OverlayShown());
}

TEST_F(LocalAdsTest, AnAdvertNoLongerHeldStillRaisesItsEvents) {
  bool earned = false;
  {
    auto ad = service_.CreateRewardedAd("unit");
    ad->onUserEarnedReward += [&](RewardedAd&, const AdReward&) { earned = true; };
    ad->LoadAd({});
    w_.Seconds(1);
    ad->Show();
  }  // the game's last reference goes
  // The test holds no reference by now, so the service itself has to keep the advert's handlers
  // until the event is raised.
  EXPECT_TRUE(service_.EarnNow());
  EXPECT_FALSE(earned);  // raised on the next step, not inside the call
  w_.Frames();
  EXPECT_TRUE(earned);
}

}  // namespace
}  // namespace lw::testing
