// What went wrong with the saved-data file, in the player's words: "the disk is full", not
// "database or disk is full" or "disk I/O error".
#pragma once

#include <string>

struct sqlite3;

namespace lw {

// The cause of SQLite result `rc` on `db` (extended result codes on), naming the system's own
// reason where SQLite only says that some I/O failed.
std::string SqliteCause(sqlite3* db, int rc);

}  // namespace lw
