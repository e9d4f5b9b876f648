// Writing a whole file in one go, replacing any earlier file of that name. For the game's own
// files (the shared screenshot); the saved integers have their own store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// `folder` joined with `name` by the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// Creates the folder when missing; the file is written beside `path` and renamed over it
// (owner-only, never through a link). False, with the reason in `error`, when it cannot write.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// The newest whole lines of a log `text` (lines end with '\n') that fit in `limit` bytes: all of
// it when it fits, nothing when not even its last line does.
std::string NewestLines(const std::string& text, std::size_t limit);

}  // namespace lw
