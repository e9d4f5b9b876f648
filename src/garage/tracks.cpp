/*
 * Sells the road tracks and switches the driven one. SelectTrack serves both the buttons and
 * LoadSkins at start-up, and keeps the road picture, the saved choice, the previews and the camera
 * background in step.
 */
#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "garage/garage.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw {

void Garage::BuyTrack(int track) {
  const garage::Offer* offer = garage::TrackOffer(track);
  if (!offer) return;
  // Buying does not select: the player chooses when to drive it.
  Purchase(offer->price, keys::TrackOwnedKey(track), ownedTrackMarks, track - 2, offer->event);
}

void Garage::SelectTrack(int track) {
  // LoadSkins relies on this return when no road was ever saved: the key then stays unsaved.
  if (track < 1 || track > keys::kTracks) return;
  const auto index = static_cast<std::size_t>(track - 1);
  // With fewer pictures than tracks the road and previews keep what they show.
  const bool hasPicture = index < trackPictures.size();
  if (hasPicture && roadPicture)
    if (auto* renderer = roadPicture->GetComponent<SpriteRenderer>()) renderer->sprite = trackPictures[index];
  // Saved even when the track has no picture; the background colour below changes too.
  scene().prefs().SetInt(keys::kRoad, track);
  // Entries of trackPreviews beyond kDemoTracks keep their picture, and a shorter list is not
  // overrun.
  const std::size_t previews = std::min<std::size_t>(trackPreviews.size(), garage::kDemoTracks);
  for (std::size_t i = 0; hasPicture && i < previews; ++i)
    if (trackPreviews[i])
      if (auto* image = trackPreviews[i]->GetComponent<Image>()) image->sprite = trackPictures[index];
  if (trackShop) trackShop->SetActive(false);
  if (camera) camera->backgroundColor = garage::TrackColour(track);
}

void Garage::BuyTrack2() { BuyTrack(2); }
void Garage::BuyTrack3() { BuyTrack(3); }
void Garage::BuyTrack4() { BuyTrack(4); }
void Garage::SelectTrack1() { SelectTrack(1); }
void Garage::SelectTrack2() { SelectTrack(2); }
void Garage::SelectTrack3() { SelectTrack(3); }
void Garage::SelectTrack4() { SelectTrack(4); }

}  // namespace lw
