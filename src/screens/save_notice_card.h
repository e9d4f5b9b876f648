// The card that tells the player what happened to the saved game (moved aside as damaged, not
// writable, not readable): shown over the first menu until the player dismisses it.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/save_notice.h"

namespace lw {

class Label;

class SaveNoticeCard : public Component {
 public:
  Label* title = nullptr;
  Label* body = nullptr;
  // The characters that fit on a line of each label at its box's width and text size: a longer
  // word (a path) is broken into lines, so the text wraps instead of shrinking to fit it. The
  // scene sets them with the layout; 0 breaks nothing.
  int titleLineChars = 0;
  int bodyLineChars = 0;

  // Fills the card from `notice`: the headline, then one sentence a line.
  void Show(const SaveNotice& notice);
  // The card's button: the player has read it.
  void OnClickDismiss();

  // The headline as the card shows it: the save's file name where the notice names its path.
  static std::string TitleText(const SaveNotice& notice);
  // The notice's sentences as the card shows them: capitalised, with a full stop, one a line;
  // first the save's folder, when the headline left it out.
  static std::string BodyText(const SaveNotice& notice);
};

}  // namespace lw
