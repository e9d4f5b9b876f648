// The links to the maker's pages and the brand panel.
#include <gtest/gtest.h>

#include "garage/garage_world.h"

namespace lw::testing {
namespace {

using Strings = std::vector<std::string>;

// The method to call is a pointer to a member of Garage, so one test body serves every link.
struct Link {
  void (Garage::*open)();
  std::string address;
  std::string event;
};

class Links : public ::testing::TestWithParam<Link> {};

// Each link is followed twice, and two equal entries are expected in both records: a second visit
// opens the page again and counts again. Comparing the whole lists also shows that start-up opened
// and counted nothing.
TEST_P(Links, OpensThePageThenCountsIt) {
  const Link& p = GetParam();
  GarageWorld w;
  w.Frames();
  (w.g->*p.open)();
  (w.g->*p.open)();
  EXPECT_EQ(w.urls.opened, Strings(2, p.address));
  EXPECT_EQ(w.counters.events, Strings(2, p.event + "/Opened/1"));
}

// The event doubles as the name of the test, so it must be unique among the links and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryLink, Links,
    ::testing::Values(Link{&Garage::OpenPhotoPage, "https://www.instagram.com/moonvalegames", "Instagram"},
                      Link{&Garage::OpenMakerWebsite, "https://www.moonvale.games/", "Moonvale"},
                      Link{&Garage::OpenFarrowgatePage,
                           "https://play.google.com/store/apps/details?id=com.moonvale.farrowgate", "Farrowgate"},
                      Link{&Garage::OpenPebblewitPage,
                           "https://play.google.com/store/apps/details?id=com.moonvale.pebblewit", "Pebblewit"},
                      Link{&Garage::OpenStorePage, "https://play.google.com/store/apps/dev?id=5700313618786177705",
                           "GooglePlayPage"}),
    [](const ::testing::TestParamInfo<Link>& link) { return link.param.event; });

TEST(Links, WithoutAnOpenerTheEventIsStillCounted) {
  // Taken away before the scene wakes. The two services don't depend on each other: with either
  // one missing, the other still does its part.
  GarageWorld w([](GarageWorld& world) { world.scene.services().urls = nullptr; });
  w.Frames();
  w.g->OpenPebblewitPage();
  EXPECT_EQ(w.counters.events, Strings{"Pebblewit/Opened/1"});
}

TEST(Links, WithoutACounterServiceThePageStillOpens) {
  GarageWorld w([](GarageWorld& world) { world.scene.services().counters = nullptr; });
  w.Frames();
  w.g->OpenMakerWebsite();
  EXPECT_EQ(w.urls.opened, Strings{"https://www.moonvale.games/"});
}

TEST(BrandPanel, OpenMoonvaleTwiceLeavesThePanelAsItWas) {
  GarageWorld w;
  w.Frames();
  // The panel starts closed, so the first call opens it and the second closes it. Neither may
  // count as following a link.
  w.g->ToggleOurGames();
  EXPECT_TRUE(w.g->ourGamesPanel->activeSelf());
  w.g->ToggleOurGames();
  EXPECT_FALSE(w.g->ourGamesPanel->activeSelf());
  EXPECT_TRUE(w.urls.opened.empty());
  EXPECT_TRUE(w.counters.events.empty());
}

}  // namespace
}  // namespace lw::testing
