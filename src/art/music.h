// Registers the looping game music.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddMusic(AssetBank& bank);

}  // namespace lw::art
