/*
 * Colours each buy control by testing its price against the saved coin balance.
 */
#include "garage/price_tags.h"

#include "frame/pref_keys.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw {

bool PriceTags::affordable(const Tag& tag) const {
  // The same signed test the purchase makes.
  return scene().prefs().GetInt(keys::kCoins) >= tag.price;
}

void PriceTags::Refresh() {
  for (const Tag& tag : tags) {
    // A balance equal to the price counts: 100 coins keep a 100-coin tag in its own colour.
    const bool within = affordable(tag);
    if (tag.background) tag.background->color = within ? tag.colour : kOutOfReach;
    if (tag.caption) tag.caption->color = within ? Color{1.f, 1.f, 1.f, 1.f} : kOutOfReachInk;
  }
}

}  // namespace lw
