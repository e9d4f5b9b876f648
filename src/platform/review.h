// What the game needs of the store's in-app review flow: a review manager that first requests a
// flow and then launches it. The store alone decides whether its dialog is shown; the game never
// learns whether the player rated.
//
// Threads: main thread only. Operations complete on a later frame; a routine waits for them with
// WaitUntil{[op] { return op->IsDone(); }}.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace lw {

enum class ReviewErrorCode { NoError, StoreNotFound, InvalidRequest, InvalidReviewInfo, Unknown };

// What a granted request hands to the launch.
struct ReviewInfo {
  std::uint64_t flowId = 0;
};

// An operation of the store that reports when it is done. The service completes it once.
template <class Result>
class ReviewOperation {
 public:
  bool IsDone() const { return done_; }
  // Meaningful once done.
  ReviewErrorCode Error() const { return error_; }
  // Set when done with no error (for operations that return something).
  const std::optional<Result>& GetResult() const { return result_; }

  void Complete(ReviewErrorCode error, std::optional<Result> result = std::nullopt) {
    if (done_) return;
    done_ = true;
    error_ = error;
    result_ = std::move(result);
  }

 private:
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  std::optional<Result> result_;
};

struct ReviewLaunched {};

using RequestReviewOperation = ReviewOperation<ReviewInfo>;
using LaunchReviewOperation = ReviewOperation<ReviewLaunched>;

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual std::shared_ptr<RequestReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<LaunchReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // A new manager; a routine keeps the one it created until it ends.
  virtual std::shared_ptr<ReviewManager> CreateManager() = 0;
};

}  // namespace lw
