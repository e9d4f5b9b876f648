#include "screens/save_notice_card.h"

#include <cctype>

#include "platform/game_object.h"
#include "platform/ui.h"

namespace lw {

std::string SaveNoticeCard::BodyText(const SaveNotice& notice) {
  std::string text;
  for (std::string line : notice.lines) {
    if (line.empty()) continue;
    line.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
    if (line.back() != '.') line += '.';
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

void SaveNoticeCard::Show(const SaveNotice& notice) {
  if (title) title->text = notice.title;
  if (body) body->text = BodyText(notice);
  gameObject().SetActive(!notice.empty());
}

void SaveNoticeCard::OnClickDismiss() { gameObject().SetActive(false); }

}  // namespace lw
