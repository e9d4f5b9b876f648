// A price above the balance looks out of reach; the look follows the balance as it changes.
#include "garage/price_tags.h"

#include <gtest/gtest.h>

#include "frame/pref_keys.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw::testing {
namespace {

constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1.f};

bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(PriceTags, APriceAboveTheBalanceIsGreyedAndComesBackWhenItIsReached) {
  struct Case {
    int balance;
    bool affordable;
  };
  for (const Case c : {Case{249, false}, Case{250, true}, Case{251, true}, Case{0, false}, Case{-300, false}}) {
    SCOPED_TRACE(c.balance);
    MemoryStore store;
    AssetBank assets;
    Scene scene(store, assets);
    store.SetInt(keys::kCoins, c.balance);
    GameObject& buy = scene.CreateObject("buy");
    Image& background = buy.AddComponent<Image>();
    Label& caption = scene.CreateObject("caption", &buy).AddComponent<Label>();
    auto& tags = scene.CreateObject("panel").AddComponent<PriceTags>();
    tags.tags.push_back({&background, &caption, 250, kGreen});
    scene.AwakeAll();
    EXPECT_EQ(Same(background.color, kGreen), c.affordable) << "as the panel opens";
    EXPECT_EQ(Same(caption.color, PriceTags::kOutOfReachInk), !c.affordable);

    // Spending or earning changes the look in the next frame.
    store.SetInt(keys::kCoins, c.affordable ? 249 : 250);
    scene.RunFrame({});
    EXPECT_EQ(Same(background.color, kGreen), !c.affordable);
    EXPECT_EQ(Same(background.color, PriceTags::kOutOfReach), c.affordable);
  }
}

}  // namespace
}  // namespace lw::testing
