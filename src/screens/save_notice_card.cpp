/*
 * Builds the card's two texts from a SaveNotice and shows them. SplitFile decides for both whether
 * the path is shortened: the headline then keeps the file name, and the body opens with the
 * folder. Long words are broken only after that, since the search for the path needs it in one
 * piece.
 */
#include "screens/save_notice_card.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui.h"
#include "screens/long_words.h"

namespace lw {

namespace {
// Where the headline names the save's path and the path has a folder: the folder and the name.
bool SplitFile(const SaveNotice& notice, std::string& folder, std::string& name) {
  // An empty path must be refused here, because find would report it as present in every title.
  if (notice.file.empty() || notice.title.find(notice.file) == std::string::npos) return false;
  const std::filesystem::path file(notice.file);
  if (!file.has_parent_path() || !file.has_filename()) return false;
  folder = file.parent_path().string();
  name = file.filename().string();
  return true;
}
}  // namespace

std::string SaveNoticeCard::TitleText(const SaveNotice& notice) {
  std::string folder, name;
  std::string text = notice.title;
  if (SplitFile(notice, folder, name)) text.replace(text.find(notice.file), notice.file.size(), name);
  return text;
}

std::string SaveNoticeCard::BodyText(const SaveNotice& notice) {
  std::vector<std::string> lines;
  // The same test as in TitleText, so the folder is named exactly when the headline dropped it.
  if (std::string folder, name; SplitFile(notice, folder, name)) lines.push_back("its folder is " + folder);
  lines.insert(lines.end(), notice.lines.begin(), notice.lines.end());
  std::string text;
  for (std::string line : lines) {
    if (line.empty()) continue;
    // toupper is undefined for negative values, which a plain char can hold for UTF-8 bytes.
    line.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
    if (line.back() != '.') line += '.';
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

void SaveNoticeCard::Show(const SaveNotice& notice) {
  if (title) title->text = BreakLongWords(TitleText(notice), titleLineChars);
  if (body) body->text = BreakLongWords(BodyText(notice), bodyLineChars);
  gameObject().SetActive(!notice.empty());
}

void SaveNoticeCard::OnClickDismiss() { gameObject().SetActive(false); }

}  // namespace lw
