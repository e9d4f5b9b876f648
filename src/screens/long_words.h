// Labels wrap between words only, and shrink all their text when one word is wider than the box.
// A file's path is such a word; broken into lines here, it wraps like any other text.
#pragma once

#include <string>

namespace lw {

// Every word (between spaces and newlines) longer than `maxChars` characters comes back in lines
// of at most that many: broken after the last '/' that keeps the line within bounds and fills at
// least half of it, else after the last '-', '.', '_' or '/', else mid-word. Characters are UTF-8
// code points and are never split; shorter words and the separators stay as they are.
std::string BreakLongWords(const std::string& text, int maxChars);

}  // namespace lw
