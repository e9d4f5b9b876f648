// The custom-event wrapper: the score of each run and the three user attributes.
#include <gtest/gtest.h>

#include "services/analytics_manager.h"
#include "services/service_world.h"

namespace lw::testing {
namespace {

// Plays each call against a world whose analytics service records what it receives, then reads the
// records back. The score is taken from the world's shared score object when the event is sent,
// and travels as a custom event, not as a counter. User attributes are recorded in a separate
// list, as name=value text. The last test clears the service pointer before the component is
// added, so it meets a null service from waking on.
TEST(AnalyticsManagerTest, TheScoreEventCarriesTheRunsScoreAlsoWhenItIsZero) {
  ServiceWorld w;
  auto& analytics = w.Add<AnalyticsManager>("AnalyticsManager");
  w.Wake();
  for (const int score : {0, 57}) {
    w.score->currentScore = score;
    analytics.SendScoreAnalytic();
  }
  ASSERT_EQ(w.analytics.customs.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(w.analytics.customs[i].name, "Score");
    ASSERT_EQ(w.analytics.customs[i].params.size(), 1u);
    // The loop above sent 0 first and 57 second, so index 0 must hold 0 and index 1 must hold 57.
    EXPECT_EQ(w.analytics.customs[i].params.at("playerScore"), AnalyticsValue(std::int32_t{i == 0 ? 0 : 57}));
  }
  EXPECT_TRUE(w.analytics.counters.empty());
}

TEST(AnalyticsManagerTest, TheUserAttributesGoToTheCustomEventService) {
  ServiceWorld w;
  auto& analytics = w.Add<AnalyticsManager>("AnalyticsManager");
  w.Wake();
  analytics.SendUserAgeAnalytic(1990);
  // The gender goes out as a number: Unknown is recorded as 2.
  analytics.SendGenderAnalytic(AnalyticsGender::Unknown);
  analytics.SendUserIDAnalytic("player-7");
  EXPECT_EQ(w.analytics.attributes, (std::vector<std::string>{"birthYear=1990", "gender=2", "userId=player-7"}));
}

TEST(AnalyticsManagerTest, WithoutTheServiceNothingHappens) {
  ServiceWorld w;
  w.scene.services().customEvents = nullptr;
  auto& analytics = w.Add<AnalyticsManager>("AnalyticsManager");
  w.Wake();
  analytics.SendScoreAnalytic();
  analytics.SendUserIDAnalytic("x");
  EXPECT_TRUE(w.analytics.customs.empty());
  EXPECT_TRUE(w.analytics.attributes.empty());
}

}  // namespace
}  // namespace lw::testing
