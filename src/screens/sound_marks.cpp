#include "screens/sound_marks.h"

#include "frame/pref_keys.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw {

void SoundMarks::ShowVolume() {
  const float volume = scene().audio().volume();
  if (volume != 0.f && volume != 1.f) return;
  const bool soundOn = volume == 1.f;
  if (cross) cross->SetActive(!soundOn);
  if (icon) icon->sprite = soundOn ? on : off;
  // Both switches come here once they have turned the sound: the next launch starts as this one
  // was left.
  KeyValueStore& prefs = scene().prefs();
  if (prefs.GetInt(keys::kSoundOff) != (soundOn ? 0 : 1)) prefs.SetInt(keys::kSoundOff, soundOn ? 0 : 1);
}

}  // namespace lw
