// Buying packs and tracks with coins.
#include <gtest/gtest.h>

#include "garage/catalogue.h"
#include "garage/garage_world.h"

namespace lw::testing {
namespace {

using Strings = std::vector<std::string>;
using Operation = void (Garage::*)();

// One thing for sale, with all that buying it should leave behind: the key set to 1 in the store,
// the mark shown, the coins taken and the event counted.
struct Item {
  Operation buy;
  std::string key;
  bool pack;  // the mark is in ownedPackMarks, else in ownedTrackMarks
  int markIndex;
  std::int32_t price;
  std::string event;
};

// Lets a failing case name its key instead of printing the bytes of the struct.
void PrintTo(const Item& item, std::ostream* os) { *os << item.key; }

// The whole price list, written out here rather than read from the catalogue, so that a wrong
// price in the catalogue fails.
const std::vector<Item>& Items() {
  // Built on the first call, so it is ready even when the test registration below asks for it
  // before main runs.
  static const std::vector<Item> kItems{
      {&Garage::BuyPack2, "BUY2", true, 0, 250, "Car2"},
      {&Garage::BuyPack3, "BUY3", true, 1, 500, "Car3"},
      {&Garage::BuyPack4, "BUY4", true, 2, 700, "Car4"},
      {&Garage::BuyPack5, "BUY5", true, 3, 1000, "Car5"},
      {&Garage::BuyPack6, "BUY6", true, 4, 1000, "Car6"},
      {&Garage::BuyPack7, "BUY7", true, 5, 1000, "Car7"},
      {&Garage::BuyPack8, "BUY8", true, 6, 1500, "Car8"},
      {&Garage::BuyPack9, "BUY9", true, 7, 1500, "Car9"},
      {&Garage::BuyPack10, "BUY10", true, 8, 1500, "Car10"},
      {&Garage::BuyPack11, "BUY11", true, 9, 1500, "Car11"},
      {&Garage::BuyPack12, "BUY12", true, 10, 1500, "Car12"},
      {&Garage::BuyPack13, "BUY13", true, 11, 1500, "Car13"},
      {&Garage::BuyPack14, "BUY14", true, 12, 1500, "Car14"},
      {&Garage::BuyPack15, "BUY15", true, 13, 3000, "Car15"},
      {&Garage::BuyPack16, "BUY16", true, 14, 4000, "Car16"},
      {&Garage::BuyPack17, "BUY17", true, 15, 5000, "Car17"},
      {&Garage::BuyTrack2, "Track2", false, 0, 1000, "Track2"},
      {&Garage::BuyTrack3, "Track3", false, 1, 2000, "Track3"},
      {&Garage::BuyTrack4, "Track4", false, 2, 2000, "Track4"},
  };
  return kItems;
}

// Three marks with index 1 give {false, true, false}. The index must be below the count, as it is
// not checked here.
std::vector<bool> OnlyShown(std::size_t count, int index) {
  std::vector<bool> out(count, false);
  out[static_cast<std::size_t>(index)] = true;
  return out;
}

class Purchase : public ::testing::TestWithParam<Item> {};

TEST_P(Purchase, ExactlyThePriceIsEnoughAndLeavesNothing) {
  const Item& item = GetParam();
  GarageWorld w;
  w.Frames();
  // Exactly the price: 250 coins buy the pack that costs 250 and leave 0, so a check for more than
  // the price would fail here.
  w.store.SetInt("Coins", item.price);
  (w.g->*item.buy)();
  EXPECT_EQ(w.store.GetInt("Coins"), 0);
  EXPECT_EQ(w.store.GetInt(item.key), 1);
  EXPECT_EQ(w.Wallet(), Strings(4, "0"));
  const auto& marks = item.pack ? w.g->ownedPackMarks : w.g->ownedTrackMarks;
  EXPECT_EQ(w.Shown(marks), OnlyShown(marks.size(), item.markIndex));
  EXPECT_EQ(w.Sounds(), Strings{"Audio:BuySound"});
  // The whole list is compared, so a purchase counted twice fails too.
  EXPECT_EQ(w.counters.events, Strings{item.event + "/Owned/1"});
  EXPECT_FALSE(w.g->notEnoughCoins->activeSelf());
  // Buying a track does not drive it.
  EXPECT_EQ(w.store.GetInt("Road"), 1);
  EXPECT_EQ(w.SpriteOf(w.g->roadPicture), "track/1");
}

TEST_P(Purchase, OneCoinShortShowsNoMoneyAndChangesNothingElse) {
  const Item& item = GetParam();
  GarageWorld w;
  w.Frames();
  // The other side of the limit: 249 coins for a price of 250.
  w.store.SetInt("Coins", item.price - 1);
  // A copy of the whole store, so that a write to any key shows up, not just to the coins or the
  // item's own key.
  const auto before = w.store.All();
  (w.g->*item.buy)();
  EXPECT_TRUE(w.g->notEnoughCoins->activeSelf());
  EXPECT_EQ(w.store.All(), before);
  EXPECT_EQ(w.Wallet(), Strings(4, "0"));  // as the start-up wrote them
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
  const auto& marks = item.pack ? w.g->ownedPackMarks : w.g->ownedTrackMarks;
  EXPECT_EQ(w.Shown(marks), std::vector<bool>(marks.size(), false));
}

TEST_P(Purchase, AnOwnedItemIsNeverChargedAgain) {
  const Item& item = GetParam();
  GarageWorld w;
  // Set before the first frame, so start-up takes this for a store that has been opened before and
  // keeps the coins and the item given here.
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt(item.key, 1);
  // More than the dearest item costs (5000), so a refusal can't come from a lack of coins.
  w.store.SetInt("Coins", 6000);
  w.Frames();
  // Drops whatever start-up may have played, so the check below hears the purchase alone.
  w.Sounds();
  const auto before = w.store.All();
  (w.g->*item.buy)();
  EXPECT_EQ(w.store.All(), before);
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
  EXPECT_FALSE(w.g->notEnoughCoins->activeSelf());
  EXPECT_EQ(w.Wallet(), Strings(4, "6000"));
}

INSTANTIATE_TEST_SUITE_P(EveryItem, Purchase, ::testing::ValuesIn(Items()),
                         [](const ::testing::TestParamInfo<Item>& item) { return item.param.key; });

TEST(PurchaseCatalogue, ThePricesTheShopShowsAreThePricesCharged) {
  for (const Item& item : Items()) {
    // Cuts the number off the key: "BUY12" without 3 characters gives 12, "Track3" without 5 gives
    // 3.
    const int number = std::stoi(item.key.substr(item.pack ? 3 : 5));
    const garage::Offer* offer = item.pack ? garage::PackOffer(number) : garage::TrackOffer(number);
    ASSERT_NE(offer, nullptr) << item.key;
    EXPECT_EQ(offer->price, item.price) << item.key;
  }
  // Numbers just outside the range on both sides: the first pack and track have no offer, nor do
  // the numbers after the last ones.
  EXPECT_EQ(garage::PackOffer(1), nullptr);
  EXPECT_EQ(garage::PackOffer(18), nullptr);
  EXPECT_EQ(garage::TrackOffer(1), nullptr);
  EXPECT_EQ(garage::TrackOffer(5), nullptr);
}

TEST(PurchaseSequence, BuyingEveryPackCostsTheirPricesInAll) {
  GarageWorld w;
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("Coins", 30000);
  w.Frames();
  for (const Item& item : Items())
    if (item.pack) (w.g->*item.buy)();
  // 1450 for packs 2 to 4, 3000 for 5 to 7, 10500 for 8 to 14 and 12000 for 15 to 17 make 26950,
  // so 3050 coins are left.
  EXPECT_EQ(w.store.GetInt("Coins"), 30000 - 26950);
  EXPECT_EQ(w.Shown(w.g->ownedPackMarks), std::vector<bool>(16, true));
  EXPECT_EQ(w.counters.events.size(), 16u);
}

TEST(PurchaseGuard, AShortListOfMarksStillSellsAndNeverReadsPastItsEnd) {
  GarageWorld w([](GarageWorld& world) {
    // Leaves the mark of pack 2 alone, while pack 3 would need index 1 and track 4 index 2 of an
    // empty list.
    world.g->ownedPackMarks.resize(1);
    world.g->ownedTrackMarks.clear();
  });
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("Coins", 10000);
  // Owned from the start, so start-up itself has to pass over index 15 in a list of one.
  w.store.SetInt("BUY17", 1);  // its mark is not in the scene
  w.Frames();
  w.g->BuyPack2();
  w.g->BuyPack3();
  w.g->BuyTrack4();
  // All three sales go through, two of them without a mark to show: 7250 coins are left.
  EXPECT_EQ(w.store.GetInt("Coins"), 10000 - 250 - 500 - 2000);
  EXPECT_EQ(w.Shown(w.g->ownedPackMarks), std::vector<bool>{true});
}

}  // namespace
}  // namespace lw::testing
