// The in-app review routine against a recording store: request, then launch, and the review
// button's event.
#include <gtest/gtest.h>

#include "frame/constants.h"
#include "services/iar.h"
#include "services/rate_google_play.h"
#include "services/service_world.h"

namespace lw::testing {
namespace {

// Plays the store by hand: each review call makes a manager of its own and requests a flow, and
// the test completes that request when it chooses. The routine waits across frames for the result,
// then launches the flow with it or ends if the request failed. The review button runs the same
// routine and also sends a counter event. Opening the store page is a separate path that only
// hands over an address.
class IarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    iar = &w.Add<IAR>("IAR");
    w.Wake();
    w.Frames();
  }
  ServiceWorld w;
  IAR* iar = nullptr;
};

TEST_F(IarTest, TheFlowIsRequestedThenLaunchedWithWhatTheRequestGave) {
  iar->ShowTheReview();
  ASSERT_EQ(w.review.managers.size(), 1u);
  auto& manager = *w.review.managers[0];
  EXPECT_EQ(iar->_reviewManager, w.review.managers[0]);
  ASSERT_EQ(manager.requests.size(), 1u);
  w.Frames(3);
  EXPECT_TRUE(manager.launches.empty());  // not before the request is done
  // The 77 is an arbitrary mark. Finding it among the launched flows shows that the launch used
  // the result of this request.
  manager.requests[0]->Complete(ReviewErrorCode::NoError, ReviewInfo{77});
  w.Frames();
  ASSERT_EQ(manager.launches.size(), 1u);
  EXPECT_EQ(manager.launchedFlows, std::vector<std::uint64_t>{77});
  EXPECT_TRUE(w.analytics.counters.empty());  // the game's own request counts nothing
}

TEST_F(IarTest, AFailedRequestEndsTheRoutineSilently) {
  LogRecorder log;
  iar->ShowTheReview();
  w.review.managers[0]->requests[0]->Complete(ReviewErrorCode::StoreNotFound);
  // Several frames pass so that a late launch would still be caught.
  w.Frames(5);
  EXPECT_TRUE(w.review.managers[0]->launches.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(IarTest, TheButtonCountsEachPressAtOnceEvenWhenTheFlowFails) {
  iar->IChooseToReview();
  iar->IChooseToReview();
  EXPECT_EQ(w.review.managers.size(), 2u);  // two routines
  // Both events are present while both requests are still open, so the count does not depend on
  // how the flow ends.
  ASSERT_EQ(w.analytics.counters.size(), 2u);
  EXPECT_EQ(w.analytics.counters[0].name, "IChooseToReview");
  EXPECT_EQ(w.analytics.counters[0].parameter, "TimesReviewOpen");
  EXPECT_EQ(w.analytics.counters[0].value, 1);
  for (auto& manager : w.review.managers) manager->requests[0]->Complete(ReviewErrorCode::Unknown);
  w.Frames(2);
  EXPECT_EQ(w.analytics.counters.size(), 2u);
}

TEST_F(IarTest, AnOlderRoutineLaunchesWithTheManagerItMade) {
  iar->ShowTheReview();
  iar->ShowTheReview();
  auto older = w.review.managers[0];
  auto newer = w.review.managers[1];
  // The second call has overwritten the field, while the first routine is still waiting. That
  // routine must keep its own manager, because reading the field after the wait would launch on
  // the newer one.
  EXPECT_EQ(iar->_reviewManager, newer);
  older->requests[0]->Complete(ReviewErrorCode::NoError, ReviewInfo{1});
  w.Frames();
  EXPECT_EQ(older->launches.size(), 1u);
  EXPECT_TRUE(newer->launches.empty());
}

TEST(RateGooglePlayTest, RatingOpensTheStorePage) {
  ServiceWorld w;
  auto& rate = w.Add<RateGooglePlay>("RateGooglePlay");
  w.Wake();
  rate.RateUs();
  EXPECT_EQ(w.urls.opened, std::vector<std::string>{Constants::ASSETSTORE_URL});
}

}  // namespace
}  // namespace lw::testing
