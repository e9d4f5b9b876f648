/*
 * Starts a run, by way of the how-to-play screen as long as its key is not yet saved.
 */
#include "screens/continue_button.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "garage/garage.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "road/audio_manager.h"

namespace lw {

void ContinueButton::OnClickContinueButton() {
  KeyValueStore& prefs = scene().prefs();
  if (prefs.HasKey(keys::kHowTo)) {
    OnClickContinueButtonTutorialComplete();
    return;
  }
  if (howToPlay) howToPlay->SetActive(true);
  // Saved when the screen opens, not when it is finished: the next press of play finds the key and
  // starts a run directly.
  prefs.SetInt(keys::kHowTo, 1);
  if (clickSource && playSound) clickSource->PlayOneShot(*playSound, 1.f);
}

void ContinueButton::OnClickContinueButtonTutorialComplete() {
  if (howToPlay) howToPlay->SetActive(false);
  // The garage is reset before the state switch, so the playing state is entered with that done.
  if (auto* garage = scene().FindObjectOfType<Garage>()) garage->ResetForRun();
  Managers::Audio()->PlayUIClick();
  Managers::Game()->SetState<GamePlayState>();
}

void ContinueButton::ShowHowToPlay() {
  if (!howToPlay) return;
  if (howToPlay->activeSelf()) {
    howToPlay->SetActive(false);
    return;
  }
  howToPlay->SetActive(true);
  if (scene().prefs().GetInt(keys::kHowTo) == 1) {
    if (playButton) playButton->SetActive(false);
    if (okayButton) okayButton->SetActive(true);
  }
}

}  // namespace lw
