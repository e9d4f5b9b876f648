#include "services/rewarded_ads.h"

#include "frame/configuration.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "garage/garage.h"
#include "platform/scene.h"
#include "scoring/score_manager.h"
#include "services/reward_display.h"

namespace lw {

namespace {
// With no game-over popup shown there is nothing to refresh: the credit alone stands.
void RefreshGameOverPopUp(Scene& scene) {
  if (auto* popUp = scene.FindObjectOfType<RewardDisplay>()) popUp->UpdateScoreUI();
}
}  // namespace

void RewardedAds::Start() {
  if (AdService* ads = scene().services().ads) ads->Initialize([] {});
  CreateAndLoadRewardedAd();
}

void RewardedAds::OfferTripleCoins() { chosenReward = 1; }
void RewardedAds::OfferBonusCoins() { chosenReward = 2; }

void RewardedAds::UserChoseToWatchAd() {
  if (!rewardedAd || !rewardedAd->IsLoaded()) return;  // no message, no new load
  rewardedAd->Show();
  // The shown advert keeps reporting to this component; the next one loads while it plays.
  CreateAndLoadRewardedAd();
}

void RewardedAds::CreateAndLoadRewardedAd() {
  AdService* ads = scene().services().ads;
  if (!ads) return;
  rewardedAd = ads->CreateRewardedAd(config::kRewardedAdUnit);
  if (!rewardedAd) return;
  RewardedAd& ad = *rewardedAd;
  ad.onAdLoaded += [this](RewardedAd& sender) { HandleRewardedAdLoaded(sender); };
  ad.onAdFailedToLoad += [this](RewardedAd& sender, const AdError& error) {
    HandleRewardedAdFailedToLoad(sender, error);
  };
  ad.onAdOpening += [this](RewardedAd& sender) { HandleRewardedAdOpening(sender); };
  ad.onAdFailedToShow += [this](RewardedAd& sender, const AdError& error) {
    HandleRewardedAdFailedToShow(sender, error);
  };
  ad.onUserEarnedReward += [this](RewardedAd& sender, const AdReward& reward) {
    HandleUserEarnedReward(sender, reward);
  };
  ad.onAdClosed += [this](RewardedAd& sender) { HandleRewardedAdClosed(sender); };
  ad.LoadAd(AdRequest{});
}

void RewardedAds::HandleRewardedAdLoaded(RewardedAd& /*sender*/) {}
// A failed load is not retried: the next advert is asked for when one closes, or at next launch.
void RewardedAds::HandleRewardedAdFailedToLoad(RewardedAd& /*sender*/, const AdError& /*error*/) {}
void RewardedAds::HandleRewardedAdOpening(RewardedAd& /*sender*/) {}
void RewardedAds::HandleRewardedAdFailedToShow(RewardedAd& /*sender*/, const AdError& /*error*/) {}

void RewardedAds::HandleUserEarnedReward(RewardedAd& /*sender*/, const AdReward& /*reward*/) {
  // The service's reward type and amount mean nothing here: the button's choice decides.
  Scene& s = scene();
  if (chosenReward == 2) {
    AddToPref(s.prefs(), keys::kCoins, kBonusCoins);
    RefreshGameOverPopUp(s);
  } else if (chosenReward == 1) {
    const ScoreManager* score = Managers::Score();
    const std::int64_t coins = score ? score->runCoins : 0;
    // Twice here and once more by the popup's refresh: three times the run's coins on top of
    // what the popup banked when it opened.
    AddToPref(s.prefs(), keys::kCoins, 2 * coins);
    RefreshGameOverPopUp(s);
    if (auto* garage = s.FindObjectOfType<Garage>()) {
      garage->ToggleTripleOffer();
      garage->DisableTripleButton();
    }
  }
}

void RewardedAds::HandleRewardedAdClosed(RewardedAd& /*sender*/) { CreateAndLoadRewardedAd(); }

}  // namespace lw
