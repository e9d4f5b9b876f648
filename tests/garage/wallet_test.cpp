// The first-launch seeding, the wallet labels and the panel toggles.
#include <gtest/gtest.h>

#include "garage/garage_world.h"
#include "scoring/stats_ui.h"

namespace lw::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(GarageStartUp, AFreshInstallIsSeededAndShowsAnEmptyWallet) {
  GarageWorld w;
  w.Frames();
  // The comparison covers the whole store, so an extra seeded key fails as surely as a missing
  // one. BUY1 and Track1 are owned from the start, yet the marks below stay hidden because those
  // lists begin at number 2.
  const std::map<std::string, std::int32_t> seeded{{"FirstOpen", 1}, {"Coins", 0}, {"HighScore", 0},
                                                   {"BUY1", 1},      {"Road", 1},  {"Track1", 1}};
  EXPECT_EQ(w.store.All(), seeded);
  EXPECT_EQ(w.Wallet(), (Strings{"0", "0", "0", "0"}));
  EXPECT_EQ(w.Shown(w.g->ownedPackMarks), std::vector<bool>(16, false));
  EXPECT_EQ(w.Shown(w.g->ownedTrackMarks), std::vector<bool>(3, false));
  EXPECT_EQ(w.SpriteOf(w.g->leftCar), "scene-car");
  EXPECT_EQ(w.SpriteOf(w.g->rightPreview), "scene-car");
  EXPECT_EQ(w.SpriteOf(w.g->roadPicture), "track/1");
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
}

TEST(GarageStartUp, ALaterLaunchSeedsNothingAgain) {
  GarageWorld w;
  // This key alone decides about seeding: BUY1 and Road are missing here and still are not filled
  // in, and the 740 coins are not reset to 0.
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("Coins", 740);
  w.Frames();
  EXPECT_EQ(w.store.GetInt("Coins"), 740);
  EXPECT_FALSE(w.store.HasKey("BUY1"));
  EXPECT_FALSE(w.store.HasKey("Road"));
  EXPECT_EQ(w.Wallet(), (Strings{"740", "740", "740", "740"}));
}

TEST(GarageWallet, LabelsShowPlainDecimalNumbers) {
  GarageWorld w;
  w.Frames();
  // The cases rule out digit grouping and clamping at zero, and end at the largest std::int32_t.
  for (const auto& [coins, text] : std::vector<std::pair<std::int32_t, std::string>>{
           {0, "0"}, {1234567, "1234567"}, {-5, "-5"}, {2147483647, "2147483647"}}) {
    w.store.SetInt("Coins", coins);
    // Writing to the store does not move the labels; this call copies the new amount into all
    // four.
    w.g->RefreshCoins();
    EXPECT_EQ(w.Wallet(), Strings(4, text)) << coins;
  }
}

TEST(GarageWallet, SetMoneyRefreshesTheStatisticsPageOnlyWhileItIsShown) {
  GarageWorld w;
  GameObject& page = w.scene.CreateObject("StatsPage");
  auto& stats = page.AddComponent<StatsUI>();
  Label& high = w.scene.CreateObject("high").AddComponent<Label>();
  stats.highScore = &high;
  page.SetActive(false);
  w.Frames();
  w.store.SetInt("HighScore", 42);
  // The page is hidden, so the refresh passes it over and its label stays empty instead of showing
  // 42.
  w.g->RefreshCoins();
  EXPECT_EQ(high.text, "");
  page.SetActive(true);  // the page fills itself when shown
  EXPECT_EQ(high.text, "42");
  w.store.SetInt("HighScore", 43);
  // The page is already open and is not shown anew, so the 43 can only arrive through this call.
  w.g->RefreshCoins();
  EXPECT_EQ(high.text, "43");
}

TEST(GarageWallet, OpenShopTogglesTheShopAndRefreshesItsLabel) {
  GarageWorld w;
  w.Frames();
  w.store.SetInt("Coins", 90);
  // The toggle writes the shop's own label, the first in Wallet(); the other three keep their 0
  // until RefreshCoins() runs.
  w.g->ToggleSkinShop();
  EXPECT_TRUE(w.g->skinShop->activeSelf());
  EXPECT_EQ(w.Wallet(), (Strings{"90", "0", "0", "0"}));
  w.store.SetInt("Coins", 80);
  // Closing refreshes the label as well, so it reads 80 although the panel is now hidden.
  w.g->ToggleSkinShop();
  EXPECT_FALSE(w.g->skinShop->activeSelf());
  EXPECT_EQ(w.g->skinShopCoins->text, "80");
}

TEST(GaragePanels, EachToggleFlipsItsPanelsOwnFlag) {
  GarageWorld w;
  w.Frames();
  const std::vector<std::pair<void (Garage::*)(), GameObject*>> toggles{
      {&Garage::ToggleGarage, w.g->garagePanel},
      {&Garage::ToggleTrackShop, w.g->trackShop},
      {&Garage::ToggleMorePanel, w.g->morePanel},
      {&Garage::ToggleOurGames, w.g->ourGamesPanel},
  };
  GameObject& holder = w.scene.CreateObject("Holder");
  for (const auto& [toggle, panel] : toggles) {
    // A hidden parent does not count: the panel's own flag decides.
    panel->SetParent(&holder);
    // Under a hidden holder the panel cannot be seen even with its own flag set. A toggle that
    // went by visibility would find it hidden both times and never switch it off.
    holder.SetActive(false);
    (w.g->*toggle)();
    EXPECT_TRUE(panel->activeSelf()) << panel->name;
    (w.g->*toggle)();
    EXPECT_FALSE(panel->activeSelf()) << panel->name;
    holder.SetActive(true);
  }
}

TEST(GaragePanels, ClosingAHiddenPopupLeavesItHidden) {
  GarageWorld w;
  w.Frames();
  // Closing has to set the flag to hidden, not flip it: a flip would open both popups here.
  w.g->CloseNotEnoughCoins();
  w.g->ClosePackLocked();
  EXPECT_FALSE(w.g->notEnoughCoins->activeSelf());
  EXPECT_FALSE(w.g->packLocked->activeSelf());
  w.g->notEnoughCoins->SetActive(true);
  w.g->packLocked->SetActive(true);
  w.g->CloseNotEnoughCoins();
  w.g->ClosePackLocked();
  EXPECT_FALSE(w.g->notEnoughCoins->activeSelf());
  EXPECT_FALSE(w.g->packLocked->activeSelf());
}

TEST(GarageWallet, MissingLabelsAreSkipped) {
  GarageWorld w([](GarageWorld& world) {
    // ToggleSkinShop() writes this label too, so the null is met there as well as in
    // RefreshCoins(). The menu and garage labels must still be filled.
    world.g->skinShopCoins = nullptr;
    world.g->trackShopCoins = nullptr;
  });
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("Coins", 12);
  w.Frames();
  w.g->RefreshCoins();
  w.g->ToggleSkinShop();
  EXPECT_EQ(w.g->menuCoins->text, "12");
  EXPECT_EQ(w.g->garageCoins->text, "12");
}

}  // namespace
}  // namespace lw::testing
