// The card that tells the player what happened to the saved game (moved aside as damaged, not
// writable, not readable): shown over the first menu until the player dismisses it.
#pragma once

#include "platform/component.h"
#include "platform/save_notice.h"

namespace lw {

class Label;

class SaveNoticeCard : public Component {
 public:
  Label* title = nullptr;
  Label* body = nullptr;

  // Fills the card from `notice`: the headline, then one sentence a line.
  void Show(const SaveNotice& notice);
  // The card's button: the player has read it.
  void OnClickDismiss();

  // The notice's sentences as the card shows them: capitalised, with a full stop, one a line.
  static std::string BodyText(const SaveNotice& notice);
};

}  // namespace lw
