/*
 * Plays the part of an advert network with timers and one overlay. LoadAd and Show hand the advert
 * to the service, which moves it through its states: Tick settles due loads and runs the
 * countdown, and CloseNow ends the showing. A state changes at once while its event is posted to
 * the queue, so a handler runs after the change. One advert at a time can hold showing_.
 */
#include "backends/local/local_ads.h"

#include <cmath>

#include "backends/local/local_ui.h"

namespace lw::local {

// StartLoad moves the state on from Created and nothing moves it back, so after a failed load or a
// closed showing the game needs a new advert object.
void LocalRewardedAd::LoadAd(const AdRequest& /*request*/) {
  // Each advert is asked to load once; asking again changes nothing.
  if (state_ != State::Created) return;
  service_.StartLoad(*this);
}

void LocalRewardedAd::Show() { service_.StartShow(*this); }

LocalAdService::LocalAdService(Scene& scene, MainThreadQueue& queue) : scene_(scene), queue_(queue) {
  GameObject& root = OverlayRoot(scene, "LocalAds.overlay");
  auto& backdrop = root.AddComponent<Image>();
  backdrop.sprite = scene.assets().FindSprite("ui/backdrop");
  backdrop.color = {0.04f, 0.05f, 0.08f, 1.f};
  Text(scene, "", root, 0.f, 420.f, 900.f, 120.f, "ADVERTISEMENT", 72.f, {1.f, 0.84f, 0.3f, 1.f});
  Panel(scene, "", root, 0.f, 80.f, 760.f, 420.f, "ui/panel", {0.16f, 0.2f, 0.3f, 1.f});
  Text(scene, "", root, 0.f, 150.f, 700.f, 90.f, "Your advert here", 56.f);
  Text(scene, "", root, 0.f, 40.f, 700.f, 150.f, "Offline placeholder: no network is used", 34.f,
       {0.75f, 0.8f, 0.9f, 1.f});
  countdown_ = &Text(scene, "LocalAds.countdown", root, 0.f, -260.f, 900.f, 100.f, "", 56.f);
  Button& close = PushButton(scene, "LocalAds.Close", root, 0.f, -480.f, 420.f, 130.f, "SKIP", [this] { CloseNow(); },
                             {0.35f, 0.38f, 0.45f, 1.f});
  // The caption is looked up among the button's children because its text changes later; it stays
  // null if there is no label, hence the checks before each use.
  for (GameObject* child : close.gameObject().children())
    if (auto* caption = child->GetComponent<Label>()) closeCaption_ = caption;
  overlay_ = &root;
}

void LocalAdService::Initialize(std::function<void()> onComplete) {
  if (onComplete) queue_.Post(std::move(onComplete));
}

std::shared_ptr<RewardedAd> LocalAdService::CreateRewardedAd(const std::string& adUnitId) {
  // Shared ownership is required: StartLoad and StartShow call shared_from_this, which throws for
  // an advert that no shared_ptr owns.
  return std::make_shared<LocalRewardedAd>(*this, adUnitId);
}

void LocalAdService::StartLoad(LocalRewardedAd& ad) {
  ad.state_ = LocalRewardedAd::State::Loading;
  // The outcome is the one set when the load was asked for.
  loads_.push_back({ad.shared_from_this(), scene_.clock().exactTime() + kLoadSeconds, loadsSucceed_});
}

void LocalAdService::StartShow(LocalRewardedAd& ad) {
  auto self = ad.shared_from_this();
  // A refused show leaves the advert's state alone, so one that is loaded but blocked by another
  // can be shown later.
  if (ad.state_ != LocalRewardedAd::State::Loaded || showing_) {
    const AdError error{showing_ ? 1 : 2, showing_ ? "Another advert is on screen" : "The advert is not loaded"};
    Raise(self, [error](RewardedAd& a) { a.onAdFailedToShow.Raise(a, error); });
    return;
  }
  ad.state_ = LocalRewardedAd::State::Showing;
  showing_ = self;
  shownAt_ = scene_.clock().exactTime();
  earned_ = false;
  overlay_->SetActive(true);
  if (closeCaption_) closeCaption_->text = "SKIP";
  ShowCountdown();
  Raise(self, [](RewardedAd& a) { a.onAdOpening.Raise(a); });
}

void LocalAdService::Tick() {
  const double now = scene_.clock().exactTime();
  for (std::size_t i = 0; i < loads_.size();) {
    PendingLoad& load = loads_[i];
    // The small tolerance lets a load finish in the frame that reaches its due time even if the
    // sum of times is off by a rounding error.
    if (load.due > now + 1e-9) {
      ++i;
      continue;
    }
    auto ad = load.ad;
    if (load.succeed) {
      ad->state_ = LocalRewardedAd::State::Loaded;
      Raise(ad, [](RewardedAd& a) { a.onAdLoaded.Raise(a); });
    } else {
      ad->state_ = LocalRewardedAd::State::FailedToLoad;
      Raise(ad, [](RewardedAd& a) {
        a.onAdFailedToLoad.Raise(a, AdError{3, "No fill: offline adverts are set to fail"});
      });
    }
    // The index stays put after the erase, as the next load has moved into this slot.
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (showing_ && !earned_) {
    if (now - shownAt_ + 1e-9 >= kCountdownSeconds)
      Earn();
    else
      ShowCountdown();
  }
}

void LocalAdService::ShowCountdown() {
  const double left = kCountdownSeconds - (scene_.clock().exactTime() - shownAt_);
  // Rounds up, so 2.7 seconds left reads 3. The tiny subtraction keeps a value a hair above 3 from
  // reading 4.
  countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0) - 1e-9)));
}

void LocalAdService::Earn() {
  // Stops the countdown in Tick and makes EarnNow refuse, so one showing gives one reward.
  earned_ = true;
  countdown_->text = "Reward earned";
  if (closeCaption_) closeCaption_->text = "CLOSE";
  Raise(showing_, [](RewardedAd& a) { a.onUserEarnedReward.Raise(a, AdReward{"coins", 1.0}); });
}

bool LocalAdService::EarnNow() {
  if (!showing_ || earned_) return false;
  Earn();
  return true;
}

bool LocalAdService::CloseNow() {
  if (!showing_) return false;
  // Emptying showing_ here frees the screen before onAdClosed is raised, so its handler can show
  // another loaded advert. It also ends the countdown, so closing early brings no reward.
  auto ad = std::move(showing_);
  showing_ = nullptr;
  ad->state_ = LocalRewardedAd::State::Done;
  overlay_->SetActive(false);
  Raise(ad, [](RewardedAd& a) { a.onAdClosed.Raise(a); });
  return true;
}

}  // namespace lw::local
