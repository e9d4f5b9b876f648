// The first-launch seeding, the wallet labels and the panel toggles.
#include <gtest/gtest.h>

#include "garage/garage_world.h"
#include "scoring/stats_ui.h"

namespace lw::testing {
namespace {

using Strings = std::vector<std::string>;

// Checks what the garage's start-up writes and shows, then the methods that refresh the wallet and
// flip the panels. A store without "FirstOpen" is seeded on start-up; one that has it set to 1 is
// left alone. SetMoney writes the balance to all four wallet labels, while OpenShop flips the shop
// and refreshes only its own label, so tests that change the coins afterwards can tell which
// labels were written.
TEST(GarageStartUp, AFreshInstallIsSeededAndShowsAnEmptyWallet) {
  GarageWorld w;
  w.Frames();
  const std::map<std::string, std::int32_t> seeded{{"FirstOpen", 1}, {"Coins", 0}, {"HighScore", 0},
                                                   {"BUY1", 1},      {"Road", 1},  {"Track1", 1}};
  // The whole store is compared, so one seeded key too many fails as surely as a missing one.
  EXPECT_EQ(w.store.All(), seeded);
  EXPECT_EQ(w.Wallet(), (Strings{"0", "0", "0", "0"}));
  EXPECT_EQ(w.Shown(w.g->OwnedTxt), std::vector<bool>(16, false));
  EXPECT_EQ(w.Shown(w.g->OwnedTrack), std::vector<bool>(3, false));
  EXPECT_EQ(w.SpriteOf(w.g->CAR1), "scene-car");
  EXPECT_EQ(w.SpriteOf(w.g->CarB), "scene-car");
  EXPECT_EQ(w.SpriteOf(w.g->TheTrack), "track/1");
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
}

TEST(GarageStartUp, ALaterLaunchSeedsNothingAgain) {
  GarageWorld w;
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("Coins", 740);
  w.Frames();
  EXPECT_EQ(w.store.GetInt("Coins"), 740);
  // Seeding hangs on "FirstOpen" alone: other missing keys are not filled in on a later launch.
  EXPECT_FALSE(w.store.HasKey("BUY1"));
  EXPECT_FALSE(w.store.HasKey("Road"));
  EXPECT_EQ(w.Wallet(), (Strings{"740", "740", "740", "740"}));
}

TEST(GarageWallet, LabelsShowPlainDecimalNumbers) {
  GarageWorld w;
  w.Frames();
  // Covers zero, a number long enough to show digit grouping, a negative one and the largest
  // 32-bit value.
  for (const auto& [coins, text] : std::vector<std::pair<std::int32_t, std::string>>{
           {0, "0"}, {1234567, "1234567"}, {-5, "-5"}, {2147483647, "2147483647"}}) {
    w.store.SetInt("Coins", coins);
    w.g->SetMoney();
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
  w.g->SetMoney();
  // The page is hidden, so SetMoney must leave its label empty although the score has changed.
  EXPECT_EQ(high.text, "");
  page.SetActive(true);  // the page fills itself when shown
  EXPECT_EQ(high.text, "42");
  // A new value while the page stays open, so only SetMoney can have brought the label up to date.
  w.store.SetInt("HighScore", 43);
  w.g->SetMoney();
  EXPECT_EQ(high.text, "43");
}

TEST(GarageWallet, OpenShopTogglesTheShopAndRefreshesItsLabel) {
  GarageWorld w;
  w.Frames();
  w.store.SetInt("Coins", 90);
  w.g->OpenShop();
  EXPECT_TRUE(w.g->shop->activeSelf());
  // Only the first label, Money, follows; the other three keep the 0 written by the start-up.
  EXPECT_EQ(w.Wallet(), (Strings{"90", "0", "0", "0"}));
  w.store.SetInt("Coins", 80);
  // Closing the shop refreshes the label too, hence the 80 below.
  w.g->OpenShop();
  EXPECT_FALSE(w.g->shop->activeSelf());
  EXPECT_EQ(w.g->Money->text, "80");
}

TEST(GaragePanels, EachToggleFlipsItsPanelsOwnFlag) {
  GarageWorld w;
  w.Frames();
  const std::vector<std::pair<void (MyScript::*)(), GameObject*>> toggles{
      {&MyScript::OpenPShop, w.g->ParentShop},
      {&MyScript::OpenTracks, w.g->TrackPanel},
      {&MyScript::OpenOptions, w.g->MoreOptions},
      {&MyScript::OpenMoonvale, w.g->MoonvalePanel},
  };
  GameObject& holder = w.scene.CreateObject("Holder");
  for (const auto& [toggle, panel] : toggles) {
    // A hidden parent does not count: the panel's own flag decides.
    panel->SetParent(&holder);
    // Under a hidden parent the panel cannot be seen even with its flag set. A toggle that asked
    // for visibility would set the flag again on the second call instead of clearing it.
    holder.SetActive(false);
    (w.g->*toggle)();
    EXPECT_TRUE(panel->activeSelf()) << panel->name;
    (w.g->*toggle)();
    EXPECT_FALSE(panel->activeSelf()) << panel->name;
    // Shown again, so the next panel is attached under a visible parent as the first one was.
    holder.SetActive(true);
  }
}

TEST(GaragePanels, ClosingAHiddenPopupLeavesItHidden) {
  GarageWorld w;
  w.Frames();
  // Closing must set the flag to false rather than flip it, or a hidden popup would open here.
  w.g->CloseNoMoney();
  w.g->ClosepBUYITNOW();
  EXPECT_FALSE(w.g->NoMoney->activeSelf());
  EXPECT_FALSE(w.g->BuyItNow->activeSelf());
  w.g->NoMoney->SetActive(true);
  w.g->BuyItNow->SetActive(true);
  w.g->CloseNoMoney();
  w.g->ClosepBUYITNOW();
  EXPECT_FALSE(w.g->NoMoney->activeSelf());
  EXPECT_FALSE(w.g->BuyItNow->activeSelf());
}

TEST(GarageWallet, MissingLabelsAreSkipped) {
  GarageWorld w([](GarageWorld& world) {
    // Two of the four labels are missing; the other two must still be written.
    world.g->Money = nullptr;
    world.g->TrackMoney = nullptr;
  });
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("Coins", 12);
  w.Frames();
  w.g->SetMoney();
  w.g->OpenShop();
  EXPECT_EQ(w.g->MoneyMain->text, "12");
  EXPECT_EQ(w.g->MoneyMainest->text, "12");
}

}  // namespace
}  // namespace lw::testing
