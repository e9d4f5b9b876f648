// What a page keeps of a log when the whole of it would crowd the storage: its newest whole lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_io.h"

namespace lw {
namespace {

TEST(NewestLines, KeepsTheNewestWholeLinesThatFit) {
  struct Case {
    const char* text;
    std::size_t limit;
    const char* kept;
  };
  const Case cases[] = {
      {"a\nbb\nccc\n", 100, "a\nbb\nccc\n"},  // fits: all of it
      {"a\nbb\nccc\n", 9, "a\nbb\nccc\n"},    // exactly
      {"a\nbb\nccc\n", 8, "bb\nccc\n"},       // one byte short: the oldest line goes whole
      {"a\nbb\nccc\n", 7, "bb\nccc\n"},       // the cut falls right after a line's end
      {"a\nbb\nccc\n", 6, "ccc\n"},           // the cut falls inside a line: it goes
      {"a\nbb\nccc\n", 3, ""},                // not even the newest line fits
      {"", 0, ""},
      {"a\nbb\ncc", 4, "cc"},  // an unfinished last line is a line
  };
  for (const Case& c : cases) EXPECT_EQ(NewestLines(c.text, c.limit), c.kept) << c.text << " within " << c.limit;
}

}  // namespace
}  // namespace lw
