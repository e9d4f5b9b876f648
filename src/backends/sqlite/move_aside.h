// Keeps a damaged saved-data file for a later look instead of losing it.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace lw {

// Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (local time of `now`, plus "-2", "-3"...
// when that name is taken) and takes SQLite's companions (-wal, -shm, -journal) along under the
// same new name, so the moved copy still opens as the database it was. Returns the new path of
// `file`; on failure returns an empty path and says why in `error` (the file may then be moved
// while a companion is not: the caller must not start a fresh database beside it).
std::filesystem::path MoveAside(const std::filesystem::path& file, std::time_t now, std::string& error);

}  // namespace lw
