// Every sprite and clip the game makes, made once for all the art tests of a run.
#pragma once

#include "art/art.h"
#include "platform/asset_bank.h"

namespace lw::art {

inline const AssetBank& Bank() {
  static const AssetBank kBank = [] {
    AssetBank b;
    AddAll(b);
    return b;
  }();
  return kBank;
}

}  // namespace lw::art
