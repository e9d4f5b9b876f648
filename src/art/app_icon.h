// Registers the app icon: two cars on a road.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddAppIcon(AssetBank& bank);

}  // namespace lw::art
