#include "services/ad_manager.h"

#include "frame/configuration.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "garage/my_script.h"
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

void Ad_manager::Start() {
  if (AdService* ads = scene().services().ads) ads->Initialize([] {});
  CreateAndLoadRewardedAd();
}

void Ad_manager::Reward1() { WhichReward = 1; }
void Ad_manager::Reward2() { WhichReward = 2; }

void Ad_manager::UserChoseToWatchAd() {
  if (!rewardedAd || !rewardedAd->IsLoaded()) return;  // no message, no new load
  rewardedAd->Show();
  // The shown advert keeps reporting to this component; the next one loads while it plays.
  CreateAndLoadRewardedAd();
}

void Ad_manager::CreateAndLoadRewardedAd() {
  AdService* ads = scene().services().ads;
  if (!ads) return;
  rewardedAd = ads->CreateRewardedAd(config::kRewardedAdUnit);
  if (!rewardedAd) return;
  RewardedAd& ad = *rewardedAd;
  ad.OnAdLoaded += [this](RewardedAd& sender) { HandleRewardedAdLoaded(sender); };
  ad.OnAdFailedToLoad += [this](RewardedAd& sender, const AdError& error) {
    HandleRewardedAdFailedToLoad(sender, error);
  };
  ad.OnAdOpening += [this](RewardedAd& sender) { HandleRewardedAdOpening(sender); };
  ad.OnAdFailedToShow += [this](RewardedAd& sender, const AdError& error) {
    HandleRewardedAdFailedToShow(sender, error);
  };
  ad.OnUserEarnedReward += [this](RewardedAd& sender, const AdReward& reward) {
    HandleUserEarnedReward(sender, reward);
  };
  ad.OnAdClosed += [this](RewardedAd& sender) { HandleRewardedAdClosed(sender); };
  ad.LoadAd(AdRequest{});
}

void Ad_manager::HandleRewardedAdLoaded(RewardedAd& /*sender*/) {}
// A failed load is not retried: the next advert is asked for when one closes, or at next launch.
void Ad_manager::HandleRewardedAdFailedToLoad(RewardedAd& /*sender*/, const AdError& /*error*/) {}
void Ad_manager::HandleRewardedAdOpening(RewardedAd& /*sender*/) {}
void Ad_manager::HandleRewardedAdFailedToShow(RewardedAd& /*sender*/, const AdError& /*error*/) {}

void Ad_manager::HandleUserEarnedReward(RewardedAd& /*sender*/, const AdReward& /*reward*/) {
  // The service's reward type and amount mean nothing here: the button's choice decides.
  Scene& s = scene();
  if (WhichReward == 2) {
    AddToPref(s.prefs(), keys::Coins, kReward2Coins);
    RefreshGameOverPopUp(s);
  } else if (WhichReward == 1) {
    const ScoreManager* score = Managers::Score();
    const std::int64_t coins = score ? score->CoinIG : 0;
    // Twice here and once more by the popup's refresh: three times the run's coins on top of
    // what the popup banked when it opened.
    AddToPref(s.prefs(), keys::Coins, 2 * coins);
    RefreshGameOverPopUp(s);
    if (auto* garage = s.FindObjectOfType<MyScript>()) {
      garage->OpenTriple();
      garage->ChupHojaTripleH();
    }
  }
}

void Ad_manager::HandleRewardedAdClosed(RewardedAd& /*sender*/) { CreateAndLoadRewardedAd(); }

}  // namespace lw
