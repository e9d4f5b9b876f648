// What the game needs of an advertising service with rewarded video adverts.
//
// Threads: every call comes from the main thread, and every event of a RewardedAd is raised on
// the main thread. An implementation whose vendor library reports on its own thread hands each
// event to the MainThreadQueue of the services and raises it from there.
//
// Lifetime: adverts are shared. The service keeps an advert it is loading or showing alive, so
// that an advert the game no longer refers to (replaced by a newer one) still raises its events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/event.h"

namespace lw {

// A default request: the game sets no keywords or other options.
struct AdRequest {};

struct AdError {
  int code = 0;
  std::string message;
};

// What the service says the player earned; the game decides the reward itself and ignores it.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  // Asks the service to fetch the advert; the answer is OnAdLoaded or OnAdFailedToLoad.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Plays the advert full screen: OnAdOpening, later OnUserEarnedReward once the player has
  // watched far enough, and OnAdClosed once when it is dismissed; OnAdFailedToShow instead when
  // it cannot be shown.
  virtual void Show() = 0;

  // The sender is the advert that raises the event.
  Event<RewardedAd&> onAdLoaded;
  Event<RewardedAd&, const AdError&> onAdFailedToLoad;
  Event<RewardedAd&> onAdOpening;
  Event<RewardedAd&, const AdError&> onAdFailedToShow;
  Event<RewardedAd&, const AdReward&> onUserEarnedReward;
  Event<RewardedAd&> onAdClosed;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // Starts the service; `onComplete` runs on the main thread when it is ready (nothing waits).
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // A new advert for the unit, not loaded yet.
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace lw
