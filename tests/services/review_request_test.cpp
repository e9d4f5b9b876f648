// The in-app review routine against a recording store: request, then launch, and the review
// button's event.
#include <gtest/gtest.h>

#include "frame/constants.h"
#include "services/review_request.h"
#include "services/service_world.h"
#include "services/store_rating.h"

namespace lw::testing {
namespace {

// The tests play the store's part: ShowReview or AskForReview starts a routine that makes its own
// manager and request, the test completes that request with a result, and the next frame lets the
// routine go on. Managers are kept in the order they were made, so index 0 is the first routine's
// and overlapping routines can be told apart. The rating button needs none of this and has a plain
// test with its own world at the end.
class ReviewRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    iar_ = &w_.Add<ReviewRequest>("ReviewRequest");
    w_.Wake();
    w_.Frames();
  }
  ServiceWorld w_;
  // Points into the scene owned by w_, so it is valid only as long as that world.
  ReviewRequest* iar_ = nullptr;
};

TEST_F(ReviewRequestTest, TheFlowIsRequestedThenLaunchedWithWhatTheRequestGave) {
  iar_->ShowReview();
  ASSERT_EQ(w_.review.managers.size(), 1u);
  auto& manager = *w_.review.managers[0];
  EXPECT_EQ(iar_->reviewManager, w_.review.managers[0]);
  ASSERT_EQ(manager.requests.size(), 1u);
  w_.Frames(3);
  EXPECT_TRUE(manager.launches.empty());  // not before the request is done
  // The number 77 serves only to be recognised again: it must come back in launchedFlows, which
  // shows that the launch got this request's result.
  manager.requests[0]->Complete(ReviewErrorCode::NoError, ReviewInfo{77});
  w_.Frames();
  ASSERT_EQ(manager.launches.size(), 1u);
  EXPECT_EQ(manager.launchedFlows, std::vector<std::uint64_t>{77});
  EXPECT_TRUE(w_.analytics.counters.empty());  // the game's own request counts nothing
}

TEST_F(ReviewRequestTest, AFailedRequestEndsTheRoutineSilently) {
  LogRecorder log;
  iar_->ShowReview();
  w_.review.managers[0]->requests[0]->Complete(ReviewErrorCode::StoreNotFound);
  // One frame is enough for a launch after a successful request, so five without one show that the
  // routine has ended.
  w_.Frames(5);
  EXPECT_TRUE(w_.review.managers[0]->launches.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ReviewRequestTest, TheButtonCountsEachPressAtOnceEvenWhenTheFlowFails) {
  iar_->AskForReview();
  iar_->AskForReview();
  EXPECT_EQ(w_.review.managers.size(), 2u);  // two routines
  // No frame has run since the presses, so the counting happens inside AskForReview and does not
  // wait for the routine.
  ASSERT_EQ(w_.analytics.counters.size(), 2u);
  EXPECT_EQ(w_.analytics.counters[0].name, "IChooseToReview");
  EXPECT_EQ(w_.analytics.counters[0].parameter, "TimesReviewOpen");
  EXPECT_EQ(w_.analytics.counters[0].value, 1);
  for (auto& manager : w_.review.managers) manager->requests[0]->Complete(ReviewErrorCode::Unknown);
  w_.Frames(2);
  // Still two: the failed requests neither add an event nor take one back.
  EXPECT_EQ(w_.analytics.counters.size(), 2u);
}

TEST_F(ReviewRequestTest, AnOlderRoutineLaunchesWithTheManagerItMade) {
  iar_->ShowReview();
  iar_->ShowReview();
  auto older = w_.review.managers[0];
  auto newer = w_.review.managers[1];
  // The field holds only the latest manager. A routine that read it again after its wait would
  // launch the older review on the newer manager, which the last check rules out.
  EXPECT_EQ(iar_->reviewManager, newer);
  older->requests[0]->Complete(ReviewErrorCode::NoError, ReviewInfo{1});
  w_.Frames();
  EXPECT_EQ(older->launches.size(), 1u);
  EXPECT_TRUE(newer->launches.empty());
}

TEST(StoreRatingTest, RatingOpensTheStorePage) {
  ServiceWorld w;
  auto& rate = w.Add<StoreRating>("StoreRating");
  w.Wake();
  // No frame follows, so the page must open within the call itself.
  rate.RateUs();
  EXPECT_EQ(w.urls.opened, std::vector<std::string>{Constants::kStorePageUrl});
}

}  // namespace
}  // namespace lw::testing
