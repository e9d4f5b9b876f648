#include "screens/long_words.h"

#include <cstddef>
#include <vector>

namespace lw {

namespace {
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool BreaksAfter(char c) { return c == '/' || c == '-' || c == '.' || c == '_'; }

// One past the last character of a line that starts at `first` and may end at `end` at the most:
// after a folder where that fills at least half the line (a path reads best cut between folders),
// else after any other break, else at `end`.
std::size_t LineEnd(const std::string& word, const std::vector<std::size_t>& starts, std::size_t first,
                    std::size_t end) {
  const auto lastAfter = [&](auto breaks, std::size_t shortest) -> std::size_t {
    for (std::size_t at = end; at >= first + shortest && at > first + 1; --at)
      if (breaks(word[starts[at] - 1])) return at;
    return 0;
  };
  if (const std::size_t at = lastAfter([](char c) { return c == '/'; }, (end - first + 1) / 2)) return at;
  if (const std::size_t at = lastAfter(BreaksAfter, 1)) return at;
  return end;
}

void AppendBroken(std::string& out, const std::string& word, int maxChars) {
  // Where each character starts, and the word's end.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (!Continues(word[i])) starts.push_back(i);
  const std::size_t count = starts.size();
  starts.push_back(word.size());
  const auto limit = static_cast<std::size_t>(maxChars);
  std::size_t first = 0;  // the line's first character
  while (count - first > limit) {
    const std::size_t end = LineEnd(word, starts, first, first + limit);
    out.append(word, starts[first], starts[end] - starts[first]);
    out += '\n';
    first = end;
  }
  out.append(word, starts[first], std::string::npos);
}
}  // namespace

std::string BreakLongWords(const std::string& text, int maxChars) {
  if (maxChars < 1) return text;
  std::string out;
  out.reserve(text.size() + text.size() / static_cast<std::size_t>(maxChars) + 1);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    AppendBroken(out, text.substr(start, end - start), maxChars);
    if (end < text.size()) out += text[end];
    start = end + 1;
  }
  return out;
}

}  // namespace lw
