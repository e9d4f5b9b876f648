// Long words broken into lines, so a label wraps a path instead of shrinking all its text.
#include "screens/long_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

TEST(BreakLongWords, BreaksOnlyWhatIsTooLongAndWhereAPathReadsBest) {
  struct Case {
    const char* name;
    std::string text;
    int maxChars;
    std::string broken;
  };
  const std::vector<Case> cases{
      {"short words stay", "The old file is now here.", 10, "The old file is now here."},
      {"a word of exactly the limit stays", "/abc/defgh", 10, "/abc/defgh"},
      {"spaces and newlines stay where they were", " a  b\n\nc ", 4, " a  b\n\nc "},
      {"cut between folders", "now /home/player/.local/share/Lanewise.", 13,
       "now /home/player/\n.local/share/\nLanewise."},
      {"a folder break too early gives way to a later dash", "/a/long-folder-name", 12, "/a/long-\nfolder-name"},
      {"a file name at its dashes and dots", "lanewise.db.damaged-20261224-011322", 20,
       "lanewise.db.damaged-\n20261224-011322"},
      {"mid-word where nothing breaks", "abcdefghijkl", 5, "abcde\nfghij\nkl"},
      {"no limit leaves the text alone", "/a/b/c", 0, "/a/b/c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BreakLongWords(c.text, c.maxChars), c.broken);
  }
}

TEST(BreakLongWords, CountsCharactersNotBytesAndNeverSplitsOne) {
  // Ten two-byte characters and a folder break: cut after the slash at the sixth character.
  const std::string word = "/\u00e9\u00e9\u00e9\u00e9/\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9";
  EXPECT_EQ(BreakLongWords(word, 8), "/\u00e9\u00e9\u00e9\u00e9/\n\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
  // No break at all: every line is whole characters, the last byte of each a complete one.
  const std::string plain = "\u00e9\u00e9\u00e9\u00e9\u00e9";
  EXPECT_EQ(BreakLongWords(plain, 2), "\u00e9\u00e9\n\u00e9\u00e9\n\u00e9");
}

}  // namespace
}  // namespace lw
