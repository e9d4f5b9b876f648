/*
 * Passes the caller's one bank through the art modules' Add functions in turn, so a new module's
 * assets reach it by a further call here.
 */
#include "art/art.h"

#include "art/app_icon.h"
#include "art/cars.h"
#include "art/effects.h"
#include "art/icons.h"
#include "art/music.h"
#include "art/road_objects.h"
#include "art/scenery.h"
#include "art/sfx.h"
#include "art/tracks.h"
#include "art/ui_sprites.h"

namespace lw::art {

void AddAll(AssetBank& bank) {
  AddCars(bank);
  AddTracks(bank);
  AddScenery(bank);
  AddRoadObjects(bank);
  AddEffects(bank);
  AddUiSprites(bank);
  AddIcons(bank);
  AddAppIcon(bank);
  AddMusic(bank);
  AddSoundEffects(bank);
}

}  // namespace lw::art
