// Registers the tintable interface shapes ui/*.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddUiSprites(AssetBank& bank);

}  // namespace lw::art
