/*
 * Polls each mark's condition and switches its object only on a change; incomplete marks are
 * skipped.
 */
#include "garage/choice_marks.h"

#include "platform/game_object.h"

namespace lw {

void ChoiceMarks::Refresh() {
  for (const Mark& mark : marks)
    if (mark.object && mark.shownWhen) {
      const bool shown = mark.shownWhen();
      if (mark.object->activeSelf() != shown) mark.object->SetActive(shown);
    }
}

}  // namespace lw
