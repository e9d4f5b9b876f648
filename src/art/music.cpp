#include "art/music.h"

namespace lw::art {

void AddMusic(AssetBank& bank) { (void)bank; }

}  // namespace lw::art
