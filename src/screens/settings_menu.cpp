/*
 * Switches the volume between off and full, keeping the cross in step, and opens the outside pages
 * through the scene's URL opener.
 */
#include "screens/settings_menu.h"

#include "frame/constants.h"
#include "frame/managers.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/url_opener.h"
#include "road/audio_manager.h"
#include "screens/sound_marks.h"

namespace lw {

void SettingsMenu::TurnUpDownSound() {
  AudioSystem& audio = scene().audio();
  // Only exactly 0 or 1 toggles; a volume in between, such as 0.5, stays as it is.
  if (audio.volume() == 0.f) {
    if (soundCross) soundCross->SetActive(false);
    audio.SetVolume(1.f);
    // After the volume is back, so that the click is heard.
    Managers::Audio()->PlayUIClick();
  } else if (audio.volume() == 1.f) {
    if (soundCross) soundCross->SetActive(true);
    audio.SetVolume(0.f);
  }
  // Called last, once the new volume is set.
  if (auto* marks = scene().FindObjectOfType<SoundMarks>()) marks->ShowVolume();
}

void SettingsMenu::OpenSocialPage() { Open(Constants::kSocialPageUrl); }
void SettingsMenu::OpenNewsFeed() { Open(Constants::kNewsFeedUrl); }
void SettingsMenu::OpenContact() { Open(Constants::kContactUrl); }
void SettingsMenu::RateTheGame() { Open(Constants::kStorePageUrl); }

void SettingsMenu::Open(const char* address) {
  // Without an opener the press does nothing.
  if (UrlOpener* urls = scene().services().urls) urls->Open(address);
}

}  // namespace lw
