#include "art/sfx.h"

namespace lw::art {

void AddSoundEffects(AssetBank& bank) { (void)bank; }

}  // namespace lw::art
