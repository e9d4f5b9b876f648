// The store's in-app review on a desktop: a request is granted (or, when the console says so,
// refused) a frame later; a launch shows a small dialog over the game, and the launch is done
// when the player closes it. "Rate" opens the game's store page, the one place a desktop player
// can leave a review.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/review.h"
#include "platform/scene.h"

namespace lw::local {

class LocalReviewService final : public ReviewService {
 public:
  // `scene` is non-owning and must outlive the service; `storePage` is what "Rate" opens.
  LocalReviewService(Scene& scene, std::string storePage);

  std::shared_ptr<ReviewManager> CreateManager() override;

  // Once a frame: answers the requests made in an earlier frame.
  void Tick();

  // Requests from now on fail (the store is missing).
  void SetRequestsFail(bool fail) { requestsFail_ = fail; }
  // Flows launched since the last call.
  int TakeLaunched();
  bool dialogShown() const;

  // For the managers.
  std::shared_ptr<RequestReviewOperation> Request();
  std::shared_ptr<LaunchReviewOperation> Launch(const ReviewInfo& info);

 private:
  struct PendingRequest {
    std::shared_ptr<RequestReviewOperation> operation;
    std::uint64_t askedInFrame = 0;
    bool fail = false;
  };
  void CloseDialog(bool rate);

  Scene& scene_;
  std::string storePage_;
  bool requestsFail_ = false;
  std::uint64_t nextFlow_ = 1;
  int launched_ = 0;
  std::vector<PendingRequest> requests_;
  std::vector<std::shared_ptr<LaunchReviewOperation>> launches_;
  GameObject* dialog_ = nullptr;
};

}  // namespace lw::local
