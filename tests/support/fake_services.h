// Recording fakes of the outside services, for tests of the components that call them. Each
// fake notes what it was asked, in order, and lets the test play the service's part: finish a
// load, report a reward, complete an operation, call back from another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/messaging.h"
#include "platform/review.h"
#include "platform/screen_capture.h"
#include "platform/service_error.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

namespace lw::testing {

// --- adverts -----------------------------------------------------------------------------------

class FakeRewardedAd final : public RewardedAd {
 public:
  explicit FakeRewardedAd(std::string unit) : unitId(std::move(unit)) {}
  std::string unitId;
  // LoadAd adds one here and raises nothing. The outcome comes when the test calls FinishLoad or
  // FailLoad, so the state in between can be examined.
  int loadRequests = 0;
  int shows = 0;
  bool loaded = false;

  void LoadAd(const AdRequest& /*request*/) override { ++loadRequests; }
  bool IsLoaded() const override { return loaded; }
  // Counts even while `loaded` is false, so a test can see a show that came too early.
  void Show() override { ++shows; }

  // The service's part, as the main thread would see it.
  void FinishLoad() {
    // Set before the event goes out, so a handler that asks IsLoaded() already gets true.
    loaded = true;
    onAdLoaded.Raise(*this);
  }
  // Leaves `loaded` as it was; on a fresh advert that is false.
  void FailLoad() { onAdFailedToLoad.Raise(*this, AdError{3, "no fill"}); }
  // Raises the reward alone, without closing the advert, so the test chooses whether Earn comes
  // before or after Close.
  void Earn() { onUserEarnedReward.Raise(*this, AdReward{"coins", 10.0}); }
  void Close() {
    // Cleared before the event, so a close handler finds the advert used up when it decides
    // whether to load again.
    loaded = false;
    onAdClosed.Raise(*this);
  }
};

class FakeAdService final : public AdService {
 public:
  int initializations = 0;
  // Ownership is shared with the caller, so an advert the component has dropped stays alive here
  // and the test can still raise its events.
  std::vector<std::shared_ptr<FakeRewardedAd>> created;  // every advert, oldest first

  void Initialize(std::function<void()> onComplete) override {
    ++initializations;
    // Completion runs inside the call, before Initialize returns. An empty callback is skipped.
    if (onComplete) onComplete();
  }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override {
    created.push_back(std::make_shared<FakeRewardedAd>(adUnitId));
    return created.back();
  }
  // Needs at least one CreateRewardedAd before it, since back() on an empty vector is undefined.
  // The reference survives later creations, because the vector holds pointers and not the adverts
  // themselves.
  FakeRewardedAd& latest() { return *created.back(); }
};

// --- games service -----------------------------------------------------------------------------

class FakeGamesService final : public GamesService {
 public:
  // Every call by name, in order ("InitializeInstance", "Authenticate", "ReportScore", ...).
  std::vector<std::string> calls;
  struct Score {
    std::int64_t score;
    std::string leaderboard;
  };
  std::vector<Score> scores;
  std::vector<std::pair<std::string, double>> progress;
  // Set by the test alone: answering a pending authentication does not change it. It is also the
  // result handed to the callbacks of ReportScore and ReportProgress.
  bool authenticated = false;
  // The call that raises a ServiceError (empty: none).
  std::string failAt;
  bool debugLog = false;
  // One callback for each AuthenticateLocalUser that did not throw, oldest first. The test answers
  // by calling it with true or false; entries stay in the list afterwards.
  std::vector<std::function<void(bool)>> pendingAuthentications;

  void InitializeInstance(const GamesClientConfiguration& /*configuration*/) override { Call("InitializeInstance"); }
  void SetDebugLogEnabled(bool enabled) override {
    Call("SetDebugLogEnabled");
    // Comes after Call, so a failure at this step leaves the flag unchanged.
    debugLog = enabled;
  }
  void Activate() override { Call("Activate"); }
  void AuthenticateLocalUser(std::function<void(bool)> onDone) override {
    // The recorded name is shorter than the method's, and `failAt` must be given in this form to
    // match.
    Call("Authenticate");
    pendingAuthentications.push_back(std::move(onDone));
  }
  bool IsLocalUserAuthenticated() const override { return authenticated; }
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override {
    Call("ReportScore");
    // Kept whether or not the user is authenticated; the callback tells the difference. When
    // `failAt` is "ReportScore", Call has already thrown, so no score is kept and no callback
    // runs.
    scores.push_back({score, leaderboardId});
    if (onDone) onDone(authenticated);
  }
  void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) override {
    Call("ReportProgress");
    progress.emplace_back(achievementId, percent);
    if (onDone) onDone(authenticated);
  }
  void ShowLeaderboardUI() override { Call("ShowLeaderboardUI"); }
  void ShowAchievementsUI() override { Call("ShowAchievementsUI"); }

 private:
  // Records first and throws second, so the failed call is the last entry. With `failAt` =
  // "Activate", InitializeInstance followed by Activate leaves {"InitializeInstance", "Activate"}
  // in `calls`. It throws at each matching call until the test changes `failAt`.
  void Call(const std::string& name) {
    calls.push_back(name);
    if (name == failAt) throw ServiceError("games service unreachable at " + name);
  }
};

// --- analytics ---------------------------------------------------------------------------------

class FakeAnalytics final : public CustomEventAnalytics, public CounterAnalytics {
 public:
  struct Counter {
    std::string name, parameter;
    std::int64_t value;
  };
  struct Custom {
    std::string name;
    AnalyticsParams params;
  };
  std::vector<Counter> counters;
  std::vector<Custom> customs;
  // User attributes as "key=value" text in one list, which keeps the order in which the different
  // setters were called.
  std::vector<std::string> attributes;

  int CustomEvent(const std::string& name, const AnalyticsParams& params) override {
    customs.push_back({name, params});
    return 0;
  }
  void SetUserBirthYear(std::int32_t year) override { attributes.push_back("birthYear=" + std::to_string(year)); }
  void SetUserGender(AnalyticsGender gender) override {
    // The enum is written as its number, so expected texts must use the number too.
    attributes.push_back("gender=" + std::to_string(static_cast<int>(gender)));
  }
  void SetUserId(const std::string& id) override { attributes.push_back("userId=" + id); }
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) override {
    counters.push_back({name, parameter, value});
  }
  // Names in the order logged, repeats included, so a test can compare a whole sequence at once.
  std::vector<std::string> CounterNames() const {
    std::vector<std::string> names;
    for (const auto& c : counters) names.push_back(c.name);
    return names;
  }
};

// --- app platform and messaging ----------------------------------------------------------------

// Keeps the continuation and the handlers; the test calls them, from any thread it likes.
class FakeAppPlatform final : public AppPlatform, public Messaging {
 public:
  // A single slot: a second check replaces the first continuation. It is empty until
  // CheckAndFixDependenciesAsync has been called, and calling it then throws
  // std::bad_function_call.
  std::function<void(DependencyStatus)> continuation;
  std::vector<std::function<void(const TokenReceivedEvent&)>> tokenHandlers;
  std::vector<std::function<void(const MessageReceivedEvent&)>> messageHandlers;
  std::vector<std::string> calls;
  int instancesAsked = 0;  // may be asked from the test's thread
  AppInstance instance{"[DEFAULT]"};

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> c) override {
    calls.push_back("CheckAndFixDependenciesAsync");
    continuation = std::move(c);
  }
  const AppInstance* DefaultInstance() override {
    ++instancesAsked;
    // Points into the fake itself, so each call gives the same address, valid while the fake
    // lives.
    return &instance;
  }
  void SubscribeTokenReceived(std::function<void(const TokenReceivedEvent&)> handler) override {
    calls.push_back("SubscribeTokenReceived");
    tokenHandlers.push_back(std::move(handler));
  }
  void SubscribeMessageReceived(std::function<void(const MessageReceivedEvent&)> handler) override {
    calls.push_back("SubscribeMessageReceived");
    messageHandlers.push_back(std::move(handler));
  }
};

// --- share sheet, capture, review, web pages ---------------------------------------------------

class FakeShareSheet final : public ShareSheet {
 public:
  std::vector<ShareRequest> opened;
  void Open(ShareRequest request) override { opened.push_back(std::move(request)); }
};

class FakeCapture final : public ScreenCapture {
 public:
  // The two switches fail at different steps: this one makes Capture return nullopt, `canEncode`
  // makes EncodePng return no bytes.
  bool canCapture = true;
  bool canEncode = true;
  int captures = 0;
  std::optional<RgbImage> Capture() override {
    // Counted before the check, so a refused capture also moves the number on.
    ++captures;
    if (!canCapture) return std::nullopt;
    RgbImage image;
    image.width = 4;
    image.height = 2;
    // Three bytes a pixel with no row padding: 4 * 2 * 3 = 24 bytes, all 200.
    image.rgb.assign(4 * 2 * 3, 200);
    return image;
  }
  // Not a real PNG: the bytes name the picture, so a test can tell which one was written.
  std::vector<std::uint8_t> EncodePng(const RgbImage& image) override {
    if (!canEncode) return {};
    // The first capture encodes as "png 4x2 #1", the second as "png 4x2 #2". The number is the
    // count at encoding time, not one stored in the image, so encode a picture before capturing
    // the next.
    const std::string text = "png " + std::to_string(image.width) + "x" + std::to_string(image.height) + " #" +
                             std::to_string(captures);
    return {text.begin(), text.end()};
  }
};

class FakeReviewService final : public ReviewService {
 public:
  // Each request or launch gets a new operation, shared with the caller, so the test can complete
  // the very object the component is waiting on.
  class Manager final : public ReviewManager {
   public:
    std::vector<std::shared_ptr<RequestReviewOperation>> requests;
    std::vector<std::shared_ptr<LaunchReviewOperation>> launches;
    // Runs parallel to `launches`: the entry at an index is the flow id that launch was given.
    std::vector<std::uint64_t> launchedFlows;
    std::shared_ptr<RequestReviewOperation> RequestReviewFlow() override {
      requests.push_back(std::make_shared<RequestReviewOperation>());
      return requests.back();
    }
    std::shared_ptr<LaunchReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
      launchedFlows.push_back(info.flowId);
      launches.push_back(std::make_shared<LaunchReviewOperation>());
      return launches.back();
    }
  };
  std::vector<std::shared_ptr<Manager>> managers;
  std::shared_ptr<ReviewManager> CreateManager() override {
    managers.push_back(std::make_shared<Manager>());
    return managers.back();
  }
};

class FakeUrls final : public UrlOpener {
 public:
  std::vector<std::string> opened;
  void Open(const std::string& address) override { opened.push_back(address); }
};

// --- the development log -----------------------------------------------------------------------

// Keeps every line written while it lives; lines may come from any thread.
class LogRecorder {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  // The sink captures `this`, which is why the recorder can be neither copied nor assigned.
  LogRecorder()
      : id_(log::AddSink([this](LogLevel level, const std::string& text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, text});
        })) {}
  // Removes the sink in the destructor body, while the mutex and the lines it uses still exist.
  ~LogRecorder() { log::RemoveSink(id_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // Returns a copy made under the lock, so the caller can walk it while other threads go on
  // logging.
  std::vector<Line> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Lines that contain `part`.
  std::vector<Line> Containing(const std::string& part) const {
    std::vector<Line> out;
    // lines() takes the lock itself and std::mutex is not recursive, so `mutex_` must not be held
    // here. The search runs on the copy.
    for (const auto& line : lines())
      if (line.text.find(part) != std::string::npos) out.push_back(line);
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  // Declared last so that it is initialised last: the sink may be called as soon as it is added,
  // and by then the mutex and the lines are constructed.
  int id_;
};

}  // namespace lw::testing
