// Registers the short sound effects.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddSoundEffects(AssetBank& bank);

}  // namespace lw::art
