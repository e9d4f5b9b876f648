// What the player is told when the saved game could not be used as it is: moved aside as damaged,
// or not writable, or not readable. The session shows it on the first menu until the player
// dismisses it, and prints the same on the console. Empty when all is well.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lw {

// The last line of a notice whose session keeps nothing.
inline constexpr const char* kNotSavedThisSession = "progress will not be saved this session";

// "3 saved values were loaded", "1 saved value was kept".
inline std::string SavedValuesWere(std::size_t count, const std::string& what) {
  return (count == 1 ? "1 saved value was " : std::to_string(count) + " saved values were ") + what;
}

struct SaveNotice {
  // A short headline ("Your saved game was damaged").
  std::string title;
  // The save's path where the headline names it; the card shows the file's name there and its
  // folder in the sentences, so that a long path does not crowd the headline.
  std::string file;
  // Sentences, in this order: what happened and why, what was kept, where the old file is,
  // whether this session will be saved.
  std::vector<std::string> lines;

  bool empty() const { return title.empty(); }

  // The notice as one console line.
  std::string Line() const {
    std::string text = title;
    for (const std::string& line : lines) text += (text == title ? ": " : "; ") + line;
    return text;
  }
};

}  // namespace lw
