/*
 * Sells road tracks and switches the game to a chosen one. The Track methods buy through Purchase,
 * which records ownership; the SelectTrack methods change the road picture, the previews and the
 * camera background, save the choice and close the panel.
 */
#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "garage/my_script.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw {

void MyScript::BuyTrack(int track) {
  const garage::Offer* offer = garage::TrackOffer(track);
  if (!offer) return;
  // Buying does not select: the player chooses when to drive it.
  Purchase(offer->price, keys::Track(track), OwnedTrack, track - 2, offer->event);
}

void MyScript::SelectTrack(int track) {
  if (track < 1 || track > keys::kTracks) return;
  // Track 3 uses picture 2; the range check above keeps track - 1 from wrapping to a huge index at
  // 0.
  const auto index = static_cast<std::size_t>(track - 1);
  // With fewer pictures than tracks the road and previews keep what they show.
  const bool hasPicture = index < Tracks.size();
  if (hasPicture && TheTrack)
    if (auto* renderer = TheTrack->GetComponent<SpriteRenderer>()) renderer->sprite = Tracks[index];
  // Saved even without a picture, so the choice and the background colour still change.
  scene().prefs().SetInt(keys::Road, track);
  // Entries beyond kDemoTracks keep their picture, and a shorter list ends the loop early.
  const std::size_t previews = std::min<std::size_t>(DemoTrack.size(), garage::kDemoTracks);
  for (std::size_t i = 0; hasPicture && i < previews; ++i)
    if (DemoTrack[i])
      if (auto* image = DemoTrack[i]->GetComponent<Image>()) image->sprite = Tracks[index];
  if (TrackPanel) TrackPanel->SetActive(false);
  if (DizozeCameraAdjust) DizozeCameraAdjust->backgroundColor = garage::TrackColour(track);
}

void MyScript::Track2() { BuyTrack(2); }
void MyScript::Track3() { BuyTrack(3); }
void MyScript::Track4() { BuyTrack(4); }
void MyScript::SelectTrack1() { SelectTrack(1); }
void MyScript::SelectTrack2() { SelectTrack(2); }
void MyScript::SelectTrack3() { SelectTrack(3); }
void MyScript::SelectTrack4() { SelectTrack(4); }

}  // namespace lw
