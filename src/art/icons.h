// Registers the white, tintable interface glyphs icon/*.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddIcons(AssetBank& bank);

}  // namespace lw::art
