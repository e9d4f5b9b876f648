/*
 * Derives both sound marks from the global volume alone, so calling it again at the same volume
 * changes nothing.
 */
#include "screens/sound_marks.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw {

void SoundMarks::ShowVolume() {
  const float volume = scene().audio().volume();
  if (volume != 0.f && volume != 1.f) return;
  const bool soundOn = volume == 1.f;
  if (cross) cross->SetActive(!soundOn);
  if (icon) icon->sprite = soundOn ? on : off;
}

}  // namespace lw
