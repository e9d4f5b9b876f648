// Looks at a data folder the way the next launch would, without going through the game: SQLite's
// own integrity check and the saved integers as they are on disk.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace lw::proof {

struct SavedDb {
  bool opened = false;
  std::string integrity;  // "ok" when SQLite finds nothing wrong
  std::map<std::string, std::int64_t> prefs;
  std::string error;

  // The saved value, or `missing` when the key is not there.
  std::int64_t Get(const std::string& key, std::int64_t missing = 0) const {
    auto it = prefs.find(key);
    return it == prefs.end() ? missing : it->second;
  }
};

// Opens the database as the next launch would (a write-ahead log left by a crash is rolled into
// it) and reads everything.
inline SavedDb LookAtDb(const std::filesystem::path& db) {
  SavedDb look;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    look.error = raw ? sqlite3_errmsg(raw) : "cannot open";
    sqlite3_close_v2(raw);
    return look;
  }
  look.opened = true;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (!look.integrity.empty()) look.integrity += "; ";
      look.integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
  } else {
    look.error = sqlite3_errmsg(raw);
  }
  sqlite3_finalize(statement);
  statement = nullptr;
  if (sqlite3_prepare_v2(raw, "SELECT key, value FROM preferences", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW)
      look.prefs[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = sqlite3_column_int64(statement, 1);
  } else if (look.error.empty()) {
    look.error = sqlite3_errmsg(raw);
  }
  sqlite3_finalize(statement);
  sqlite3_close_v2(raw);
  return look;
}

inline std::map<std::string, std::int64_t> Widen(const std::map<std::string, std::int32_t>& prefs) {
  return {prefs.begin(), prefs.end()};
}

// Files in `folder` whose names say the game moved them aside as damaged.
inline int DamagedCopies(const std::filesystem::path& folder) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++count;
  return count;
}

}  // namespace lw::proof
