// Buying packs and tracks with coins.
#include <gtest/gtest.h>

#include "garage/catalogue.h"
#include "garage/garage_world.h"

namespace lw::testing {
namespace {

using Strings = std::vector<std::string>;
using Operation = void (MyScript::*)();

// Buys every pack and track of the price list through MyScript's member pointers and compares the
// stored coins, the wallet labels, the owned marks, the sounds and the counted events. One table
// of items feeds three parameterised tests: exactly enough money, one coin short, and already
// owned. The same table is checked against the catalogue and summed in a run through all the
// packs. GarageWorld's Frames() performs the start-up, so whether a value is stored before or
// after that call decides if the start-up sees it.
struct Item {
  Operation buy;
  std::string key;
  bool pack;  // the mark is in OwnedTxt, else in OwnedTrack
  int markIndex;
  std::int32_t price;
  std::string event;
};

// gtest finds this overload by argument-dependent lookup and prints the key of a failing item;
// without it the struct would be shown as raw bytes.
void PrintTo(const Item& item, std::ostream* os) { *os << item.key; }

// The whole price list, written out here rather than read from the catalogue, so that a wrong
// price in the catalogue fails.
const std::vector<Item>& Items() {
  // A local static is built on the first call, so the list is ready whenever the suite below asks
  // for it during static initialisation. The mark index is the item's number less 2, as number 1
  // is not for sale: Buy9 has mark 7 and Track4 has mark 2.
  static const std::vector<Item> items{
      {&MyScript::Buy2, "BUY2", true, 0, 250, "Car2"},         {&MyScript::Buy3, "BUY3", true, 1, 500, "Car3"},
      {&MyScript::Buy4, "BUY4", true, 2, 700, "Car4"},         {&MyScript::Buy5, "BUY5", true, 3, 1000, "Car5"},
      {&MyScript::Buy6, "BUY6", true, 4, 1000, "Car6"},        {&MyScript::Buy7, "BUY7", true, 5, 1000, "Car7"},
      {&MyScript::Buy8, "BUY8", true, 6, 1500, "Car8"},        {&MyScript::Buy9, "BUY9", true, 7, 1500, "Car9"},
      {&MyScript::Buy10, "BUY10", true, 8, 1500, "Car10"},     {&MyScript::Buy11, "BUY11", true, 9, 1500, "Car11"},
      {&MyScript::Buy12, "BUY12", true, 10, 1500, "Car12"},    {&MyScript::Buy13, "BUY13", true, 11, 1500, "Car13"},
      {&MyScript::Buy14, "BUY14", true, 12, 1500, "Car14"},    {&MyScript::Buy15, "BUY15", true, 13, 3000, "Car15"},
      {&MyScript::Buy16, "BUY16", true, 14, 4000, "Car16"},    {&MyScript::Buy17, "BUY17", true, 15, 5000, "Car17"},
      {&MyScript::Track2, "Track2", false, 0, 1000, "Track2"}, {&MyScript::Track3, "Track3", false, 1, 2000, "Track3"},
      {&MyScript::Track4, "Track4", false, 2, 2000, "Track4"},
  };
  return items;
}

// The index must be below count, since the write is unchecked. OnlyShown(3, 1) gives false, true,
// false.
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
  // Stored after the start-up, because the first-launch seeding sets Coins to 0.
  w.store.SetInt("Coins", item.price);
  (w.g->*item.buy)();
  EXPECT_EQ(w.store.GetInt("Coins"), 0);
  EXPECT_EQ(w.store.GetInt(item.key), 1);
  EXPECT_EQ(w.Wallet(), Strings(4, "0"));
  const auto& marks = item.pack ? w.g->OwnedTxt : w.g->OwnedTrack;
  EXPECT_EQ(w.Shown(marks), OnlyShown(marks.size(), item.markIndex));
  EXPECT_EQ(w.Sounds(), Strings{"Audio:BuySound"});
  EXPECT_EQ(w.counters.events, Strings{item.event + "/Owned/1"});
  EXPECT_FALSE(w.g->NoMoney->activeSelf());
  // Buying a track does not drive it.
  EXPECT_EQ(w.store.GetInt("Road"), 1);
  EXPECT_EQ(w.SpriteOf(w.g->TheTrack), "track/1");
}

TEST_P(Purchase, OneCoinShortShowsNoMoneyAndChangesNothingElse) {
  const Item& item = GetParam();
  GarageWorld w;
  w.Frames();
  w.store.SetInt("Coins", item.price - 1);
  // A copy of the whole store, so that a write to any key fails the comparison, not just a change
  // of the coins.
  const auto before = w.store.All();
  (w.g->*item.buy)();
  EXPECT_TRUE(w.g->NoMoney->activeSelf());
  EXPECT_EQ(w.store.All(), before);
  EXPECT_EQ(w.Wallet(), Strings(4, "0"));  // as the start-up wrote them
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
  const auto& marks = item.pack ? w.g->OwnedTxt : w.g->OwnedTrack;
  EXPECT_EQ(w.Shown(marks), std::vector<bool>(marks.size(), false));
}

TEST_P(Purchase, AnOwnedItemIsNeverChargedAgain) {
  const Item& item = GetParam();
  GarageWorld w;
  // Marks this as a later launch, so the seeding is skipped and the coins stored below survive the
  // start-up.
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt(item.key, 1);
  // More than the dearest item, which costs 5000, so a missing charge cannot come from a lack of
  // money.
  w.store.SetInt("Coins", 6000);
  w.Frames();
  w.Sounds();
  const auto before = w.store.All();
  (w.g->*item.buy)();
  EXPECT_EQ(w.store.All(), before);
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.counters.events.empty());
  EXPECT_FALSE(w.g->NoMoney->activeSelf());
  EXPECT_EQ(w.Wallet(), Strings(4, "6000"));
}

INSTANTIATE_TEST_SUITE_P(EveryItem, Purchase, ::testing::ValuesIn(Items()),
                         [](const ::testing::TestParamInfo<Item>& item) { return item.param.key; });

TEST(PurchaseCatalogue, ThePricesTheShopShowsAreThePricesCharged) {
  for (const Item& item : Items()) {
    // Skips the three letters of "BUY" or the five of "Track": "BUY17" gives 17 and "Track3" gives
    // 3.
    const int number = std::stoi(item.key.substr(item.pack ? 3 : 5));
    const garage::Offer* offer = item.pack ? garage::PackOffer(number) : garage::TrackOffer(number);
    ASSERT_NE(offer, nullptr) << item.key;
    EXPECT_EQ(offer->price, item.price) << item.key;
  }
  // Numbers just outside both ranges have no offer: packs are sold from 2 to 17 and tracks from 2
  // to 4.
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
  // The prices add up as 250 + 500 + 700, three at 1000, seven at 1500, then 3000 + 4000 + 5000,
  // which is 26950 and leaves 3050.
  EXPECT_EQ(w.store.GetInt("Coins"), 30000 - 26950);
  EXPECT_EQ(w.Shown(w.g->OwnedTxt), std::vector<bool>(16, true));
  EXPECT_EQ(w.counters.events.size(), 16u);
}

TEST(PurchaseGuard, AShortListOfMarksStillSellsAndNeverReadsPastItsEnd) {
  GarageWorld w([](GarageWorld& world) {
    world.g->OwnedTxt.resize(1);
    world.g->OwnedTrack.clear();
  });
  w.store.SetInt("FirstOpen", 1);
  w.store.SetInt("Coins", 10000);
  w.store.SetInt("BUY17", 1);  // its mark is not in the scene
  w.Frames();
  w.g->Buy2();
  w.g->Buy3();
  w.g->Track4();
  // Buy3 and Track4 have no mark to show here, yet both are charged: 7250 coins remain.
  EXPECT_EQ(w.store.GetInt("Coins"), 10000 - 250 - 500 - 2000);
  EXPECT_EQ(w.Shown(w.g->OwnedTxt), std::vector<bool>{true});
}

}  // namespace
}  // namespace lw::testing
