// Rewarded video adverts: one advert is kept ready; a button chooses the reward (OfferTripleCoins triples
// the run's coins, OfferBonusCoins grants 200) and starts it (UserChoseToWatchAd); the reward is credited
// when the service says the player earned it, and a fresh advert is prepared when one closes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ads.h"
#include "platform/component.h"

namespace lw {

class RewardedAds : public Component {
 public:
  // The advert the next UserChoseToWatchAd shows; replaced by each one created.
  std::shared_ptr<RewardedAd> rewardedAd;
  // 1: reward 1, 2: reward 2, anything else: nothing. Set only by OfferTripleCoins and OfferBonusCoins; kept
  // across adverts and runs.
  std::int32_t chosenReward = 0;

  void Start() override;

  void OfferTripleCoins();
  void OfferBonusCoins();
  void UserChoseToWatchAd();
  void CreateAndLoadRewardedAd();

  // Subscribed to every advert created, in this order; all run on the main thread.
  void HandleRewardedAdLoaded(RewardedAd& sender);
  void HandleRewardedAdFailedToLoad(RewardedAd& sender, const AdError& error);
  void HandleRewardedAdOpening(RewardedAd& sender);
  void HandleRewardedAdFailedToShow(RewardedAd& sender, const AdError& error);
  void HandleUserEarnedReward(RewardedAd& sender, const AdReward& reward);
  void HandleRewardedAdClosed(RewardedAd& sender);

  static constexpr std::int32_t kBonusCoins = 200;
};

}  // namespace lw
