// Registers the particle sprites fx/*.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddEffects(AssetBank& bank);

}  // namespace lw::art
