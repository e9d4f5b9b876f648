/*
 * Compares the mark with the store's saving state each frame and switches it only when they
 * differ.
 */
#include "screens/not_saving_mark.h"

#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"

namespace lw {

void NotSavingMark::Update() {
  if (!mark) return;
  const bool off = !scene().prefs().Saving();
  if (mark->activeSelf() != off) mark->SetActive(off);
}

}  // namespace lw
