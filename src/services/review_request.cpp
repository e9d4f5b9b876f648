#include "services/review_request.h"

#include "platform/analytics.h"
#include "platform/scene.h"

namespace lw {

void ReviewRequest::ShowReview() { StartCoroutine(StartReview()); }

void ReviewRequest::AskForReview() {
  StartCoroutine(StartReview());
  // Sent before the store has answered, so that it counts presses, not reviews.
  if (CounterAnalytics* counters = scene().services().counters)
    counters->LogEvent("IChooseToReview", "TimesReviewOpen", 1);
}

Routine ReviewRequest::StartReview() {
  ReviewService* review = scene().services().review;
  if (!review) co_return;
  // A newer routine replaces the field, but this one goes on with the manager it made.
  std::shared_ptr<ReviewManager> manager = review->CreateManager();
  reviewManager = manager;
  if (!manager) co_return;

  std::shared_ptr<RequestReviewOperation> request = manager->RequestReviewFlow();
  if (!request) co_return;
  // Named, not a temporary inside co_await: GCC 12 mishandles temporaries that own captures there.
  const WaitUntil requestDone{[request] { return request->IsDone(); }};
  co_await requestDone;
  if (request->Error() != ReviewErrorCode::NoError || !request->GetResult()) co_return;

  std::shared_ptr<LaunchReviewOperation> launch = manager->LaunchReviewFlow(*request->GetResult());
  if (!launch) co_return;
  const WaitUntil launchDone{[launch] { return launch->IsDone(); }};
  co_await launchDone;
  // What the launch reports is not looked at: the store decides, and the game never learns.
}

}  // namespace lw
