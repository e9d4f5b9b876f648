// Rewarded adverts on a desktop without an advertising network: an advert loads (or fails to)
// half a second of game time after it is asked for, and showing it plays a full-screen
// placeholder with a short countdown. The earned-reward event comes when the countdown ends, the
// closed event when the player closes the placeholder (before the end: no reward). Every event
// goes through the main-thread queue and is raised in a later frame step, also for an advert the
// game has since replaced: the service keeps what it loads and shows alive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw::local {

class LocalAdService;

class LocalRewardedAd final : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  enum class State { Created, Loading, Loaded, FailedToLoad, Showing, Done };

  LocalRewardedAd(LocalAdService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override;

  State state() const { return state_; }
  const std::string& unitId() const { return unitId_; }

 private:
  friend class LocalAdService;
  LocalAdService& service_;
  std::string unitId_;
  State state_ = State::Created;
};

class LocalAdService final : public AdService {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kCountdownSeconds = 5.0;

  // `scene` and `queue` are non-owning and must outlive the service. Builds the placeholder
  // (hidden) below the scene's canvas.
  LocalAdService(Scene& scene, MainThreadQueue& queue);

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  // Once a frame, on the main thread: finishes due loads and runs the countdown.
  void Tick();

  // Loads asked for from now on succeed (the default) or fail.
  void SetLoadsSucceed(bool succeed) { loadsSucceed_ = succeed; }
  // The advert on screen reports now: the reward (ends the countdown), or its closing. False
  // when no advert is on screen (or the reward was already given).
  bool EarnNow();
  bool CloseNow();
  bool showing() const { return showing_ != nullptr; }

 private:
  friend class LocalRewardedAd;
  struct PendingLoad {
    std::shared_ptr<LocalRewardedAd> ad;
    double due = 0.0;
    bool succeed = true;
  };
  void StartLoad(LocalRewardedAd& ad);
  void StartShow(LocalRewardedAd& ad);
  void Earn();
  void ShowCountdown();
  // Raises on the main thread in a later frame step; the copy of `ad` keeps it alive till then.
  template <class F>
  void Raise(const std::shared_ptr<LocalRewardedAd>& ad, F raise) {
    queue_.Post([ad, raise] { raise(*ad); });
  }

  Scene& scene_;
  MainThreadQueue& queue_;
  bool loadsSucceed_ = true;
  std::vector<PendingLoad> loads_;
  std::shared_ptr<LocalRewardedAd> showing_;
  double shownAt_ = 0.0;
  bool earned_ = false;

  GameObject* overlay_ = nullptr;
  Label* countdown_ = nullptr;
  Label* closeCaption_ = nullptr;
};

}  // namespace lw::local
