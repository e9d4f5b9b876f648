// Registers the road pictures track/N.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddTracks(AssetBank& bank);

}  // namespace lw::art
