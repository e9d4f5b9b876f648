/*
 * Routes presses of play and help by the saved HowTo key, which play writes the first time it
 * opens the how-to-play screen.
 */
#include "screens/continue_button.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "garage/my_script.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "road/audio_manager.h"

namespace lw {

void ContinueButton::OnClickContinueButton() {
  KeyValueStore& prefs = scene().prefs();
  if (prefs.HasKey(keys::HowTo)) {
    OnClickContinueButtonTutorialComplete();
    return;
  }
  if (HowToPlay) HowToPlay->SetActive(true);
  // Saved as the screen opens, not when the run starts, so leaving it without playing still counts
  // as having seen it.
  prefs.SetInt(keys::HowTo, 1);
  if (AS && PlayMenu) AS->PlayOneShot(*PlayMenu, 1.f);
}

void ContinueButton::OnClickContinueButtonTutorialComplete() {
  if (HowToPlay) HowToPlay->SetActive(false);
  if (auto* garage = scene().FindObjectOfType<MyScript>()) garage->ResetShit();
  Managers::Audio()->PlayUIClick();
  Managers::Game()->SetState<GamePlayState>();
}

void ContinueButton::HowToKhol() {
  if (!HowToPlay) return;
  if (HowToPlay->activeSelf()) {
    HowToPlay->SetActive(false);
    return;
  }
  HowToPlay->SetActive(true);
  // Until the key holds 1, both buttons are left as they are.
  if (scene().prefs().GetInt(keys::HowTo) == 1) {
    if (Playbtn) Playbtn->SetActive(false);
    if (Okaybtn) Okaybtn->SetActive(true);
  }
}

}  // namespace lw
