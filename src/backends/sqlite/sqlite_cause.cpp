/*
 * Turns a result code into a short reason, preferring the system's errno for I/O and open failures
 * and otherwise falling back to SQLite's own text.
 */
#include "backends/sqlite/sqlite_cause.h"

#include <sqlite3.h>

#include <cerrno>

#include "platform/owner_only_file.h"

namespace lw {

std::string SqliteCause(sqlite3* db, int rc) {
  // The system's errno behind a failed read, write, open or lock says more than SQLite's text.
  const int system = db ? sqlite3_system_errno(db) : 0;
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xff is 10, SQLITE_IOERR.
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return system == EROFS ? "the disk is read-only" : "the file is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using it";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "permission denied";
    case SQLITE_NOTADB:
      return "it is not an SQLite database";
    case SQLITE_CORRUPT:
      return "it is damaged (" + std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      if (system != 0) return FileErrorText(system);
      break;
    default:
      break;
  }
  // With no connection there is no stored message, so the code alone is described.
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace lw
