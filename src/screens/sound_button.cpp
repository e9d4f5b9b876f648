/*
 * Switches the global volume between 0 and 1 from the menu and swaps the button's icon to match; a
 * volume in between changes nothing.
 */
#include "screens/sound_button.h"

#include "frame/managers.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "road/audio_manager.h"
#include "screens/sound_marks.h"

namespace lw {

void SoundButton::TurnUpDownSound() {
  AudioSystem& audio = scene().audio();
  if (audio.volume() == 0.f) {
    ShowIcon(on);
    Managers::Audio()->PlayUIClick();
    audio.SetVolume(1.f);
  } else if (audio.volume() == 1.f) {
    ShowIcon(off);
    // The click starts before the volume drops, in the same call.
    Managers::Audio()->PlayUIClick();
    audio.SetVolume(0.f);
  }
  // Comes after SetVolume because the marks are drawn from the volume as it is now.
  if (auto* marks = scene().FindObjectOfType<SoundMarks>()) marks->ShowVolume();
}

void SoundButton::ShowIcon(const Sprite* sprite) {
  if (auto* image = gameObject().GetComponent<Image>()) image->sprite = sprite;
}

}  // namespace lw
