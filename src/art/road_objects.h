// Registers the things on the road of each track: obstacle/N/*, divider/N, startline.
#pragma once

#include "platform/asset_bank.h"

namespace lw::art {

void AddRoadObjects(AssetBank& bank);

}  // namespace lw::art
