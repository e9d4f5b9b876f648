#include "server/display_names.h"

#include <cstdint>

namespace lw::server {

namespace {

// The next code point of `text` at `i` (advanced past it); -1 for a byte that does not begin a
// valid, shortest UTF-8 sequence.
std::int32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int length = 0;
  std::int32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    cp = lead & 0x07;
  } else {
    return -1;
  }
  for (int k = 0; k < length; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  static constexpr std::int32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

void Append(std::string& out, std::int32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsSpace(std::int32_t cp) { return cp == ' ' || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x3000; }

// Control characters, and the invisible ones that reorder or hide text (bidirectional marks,
// zero-width joiners, the byte-order mark, tags, private use, non-characters).
bool IsUnwanted(std::int32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
         (cp >= 0xFFF0 && cp <= 0xFFFF) || (cp >= 0xE000 && cp <= 0xF8FF) || (cp >= 0xE0000) || (cp & 0xFFFE) == 0xFFFE;
}

// What would read as markup in a page or a chat: left out.
bool IsMarkup(std::int32_t cp) { return cp == '<' || cp == '>' || cp == '&' || cp == '"' || cp == '`' || cp == '\\'; }

}  // namespace

std::string CleanDisplayName(std::string_view raw) {
  std::string out;
  std::size_t characters = 0;
  bool pendingSpace = false;
  for (std::size_t i = 0; i < raw.size() && characters < kMaxNameCharacters;) {
    const std::int32_t cp = NextCodePoint(raw, i);
    if (cp < 0 || IsUnwanted(cp) || IsMarkup(cp)) continue;
    if (IsSpace(cp)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace && characters + 1 < kMaxNameCharacters) {
      out += ' ';
      ++characters;
    }
    pendingSpace = false;
    Append(out, cp);
    ++characters;
  }
  return out.empty() ? "Player" : out;
}

}  // namespace lw::server
