// Registers the roadside scenery tiles scenery/N.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddScenery(AssetBank& bank);

}  // namespace lw::art
