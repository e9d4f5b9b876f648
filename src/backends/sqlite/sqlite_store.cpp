#include "backends/sqlite/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "backends/sqlite/move_aside.h"
#include "platform/log.h"

namespace lw {
namespace {

// Marks the file as ours, so that a database of another program that happens to have a table of
// the same name is not taken for saved progress. "LnWs".
constexpr int kApplicationId = 0x4C6E5773;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

enum class Verdict { Ok, Damaged, Unusable };

struct Check {
  Verdict verdict = Verdict::Ok;
  std::string why;
  bool ok() const { return verdict == Verdict::Ok; }
};

Check Damaged(std::string why) { return {Verdict::Damaged, std::move(why)}; }
Check Unusable(std::string why) { return {Verdict::Unusable, std::move(why)}; }

// Only these say something about the file's contents; anything else (cannot open, read-only,
// disk full, I/O error, busy) is about the place or the moment, and moving the file would not help.
Check FromSqlite(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  std::string why = sqlite3_errmsg(db);
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Damaged(std::move(why)) : Unusable(std::move(why));
}

class Query {
 public:
  Query(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Query() { sqlite3_finalize(statement_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Calls `onRow` for each row until it returns false. SQLITE_OK, or the error code.
  int Each(const std::function<bool(sqlite3_stmt*)>& onRow) {
    if (rc_ != SQLITE_OK) return rc_;
    for (;;) {
      const int rc = sqlite3_step(statement_);
      if (rc == SQLITE_DONE) return SQLITE_OK;
      if (rc != SQLITE_ROW) return rc;
      if (!onRow(statement_)) return SQLITE_OK;
    }
  }
  Check EachChecked(const std::function<bool(sqlite3_stmt*)>& onRow) {
    const int rc = Each(onRow);
    return rc == SQLITE_OK ? Check{} : FromSqlite(db_, rc);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int rc_;
};

std::string Text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool SameWord(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Catches what SQLite would happily read without complaint but is not a database at all, before
// SQLite touches the companion files of something that is not its own.
Check CheckHeader(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  if (!std::filesystem::is_regular_file(path, ec)) return Unusable("it is not a regular file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Unusable(ec.message());
  if (size == 0) return {};  // SQLite's own empty database
  std::ifstream in(path, std::ios::binary);
  char magic[16] = {};
  in.read(magic, sizeof magic);
  if (!in) return Unusable("cannot read it");
  if (std::memcmp(magic, "SQLite format 3", sizeof magic) != 0) return Damaged("it is not an SQLite database");
  // The smallest page is 512 bytes and the first page is always whole.
  if (size < 512) return Damaged("it is cut short (" + std::to_string(size) + " bytes)");
  return {};
}

Check CheckSchema(sqlite3* db, bool& fresh) {
  int applicationId = 0;
  int version = 0;
  Check check = Query(db, "PRAGMA application_id").EachChecked([&](sqlite3_stmt* s) {
    applicationId = sqlite3_column_int(s, 0);
    return false;
  });
  if (!check.ok()) return check;
  check = Query(db, "PRAGMA user_version").EachChecked([&](sqlite3_stmt* s) {
    version = sqlite3_column_int(s, 0);
    return false;
  });
  if (!check.ok()) return check;

  // Cheap enough for a file of a few dozen rows, and it catches pages lost to a truncation.
  std::string integrity;
  check = Query(db, "PRAGMA quick_check(1)").EachChecked([&](sqlite3_stmt* s) {
    integrity = Text(s, 0);
    return false;
  });
  if (!check.ok()) return check;
  if (integrity != "ok") return Damaged("integrity check failed: " + integrity);

  if (applicationId != 0 && applicationId != kApplicationId) {
    return Damaged("it belongs to another program (application id " + std::to_string(applicationId) + ")");
  }
  bool hasTable = false;
  std::string foreign;
  check = Query(db, "SELECT type, name FROM sqlite_master WHERE substr(name, 1, 7) <> 'sqlite_'")
              .EachChecked([&](sqlite3_stmt* s) {
                const std::string type = Text(s, 0);
                const std::string name = Text(s, 1);
                if (type == "table" && name == "preferences") {
                  hasTable = true;
                  return true;
                }
                foreign = type + " \"" + name + "\"";
                return false;
              });
  if (!check.ok()) return check;
  if (!foreign.empty()) return Damaged("it has a " + foreign + " that is not Lanewise's");
  if (version > kSchemaVersion) {
    return Damaged("it was written by a newer Lanewise (schema " + std::to_string(version) + ")");
  }
  fresh = !hasTable;
  if (fresh) return {};
  if (applicationId != kApplicationId) return Damaged("its preferences table was not made by Lanewise");

  struct Column {
    std::string name, type;
    bool notNull, key;
  };
  std::vector<Column> columns;
  check = Query(db, "PRAGMA table_info(preferences)").EachChecked([&](sqlite3_stmt* s) {
    columns.push_back({Text(s, 1), Text(s, 2), sqlite3_column_int(s, 3) != 0, sqlite3_column_int(s, 5) != 0});
    return true;
  });
  if (!check.ok()) return check;
  const bool shapeOk = columns.size() == 2 && columns[0].name == "key" && SameWord(columns[0].type, "TEXT") &&
                       columns[0].key && columns[1].name == "value" && SameWord(columns[1].type, "INTEGER") &&
                       columns[1].notNull && !columns[1].key;
  if (!shapeOk) return Damaged("its preferences table has other columns than (key TEXT, value INTEGER)");
  return {};
}

// SQLite does not enforce column types, so a value written by anything else is checked here.
Check LoadValues(sqlite3* db, std::map<std::string, std::int32_t>& values) {
  std::string bad;
  Check check = Query(db, "SELECT key, value FROM preferences").EachChecked([&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      bad = "it has a key that is not text";
      return false;
    }
    const std::string key = Text(s, 0);
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
      bad = "the value of \"" + key + "\" is not an integer";
      return false;
    }
    const sqlite3_int64 value = sqlite3_column_int64(s, 1);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
      bad = "the value of \"" + key + "\" (" + std::to_string(value) + ") is outside the 32-bit range";
      return false;
    }
    values.emplace(key, static_cast<std::int32_t>(value));
    return true;
  });
  if (!check.ok()) return check;
  if (!bad.empty()) return Damaged(bad);
  return {};
}

Check Exec(sqlite3* db, const std::string& sql) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Check{} : FromSqlite(db, rc);
}

// Durable settings and our schema. Also proves that the place can be written, so that a read-only folder is found at
// start-up and not at the first commit.
Check Configure(sqlite3* db, const std::filesystem::path& path) {
  std::string mode;
  Check check = Query(db, "PRAGMA journal_mode=WAL").EachChecked([&](sqlite3_stmt* s) {
    mode = Text(s, 0);
    return false;
  });
  if (!check.ok()) return check;
  if (!SameWord(mode, "wal")) Log::Info("Saved data " + path.string() + " keeps a " + mode + " journal (no WAL here)");
  check = Exec(db, "PRAGMA synchronous=FULL");
  if (!check.ok()) return check;
  check = Exec(db, "BEGIN IMMEDIATE; " + std::string(kCreateTable) +
                       "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                       "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT");
  if (!check.ok() && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return check;
}

}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

struct SqliteStore::Attempt {
  Check check;
  std::unique_ptr<SqliteStore> store;
};

SqliteStore::Attempt SqliteStore::OpenOnce(const std::filesystem::path& path, const Options& options) {
  if (Check header = CheckHeader(path); !header.ok()) return {header, nullptr};

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return {Unusable(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)), nullptr};
  sqlite3_extended_result_codes(raw, 1);
  // SQLite opens a file it may not write read-only without saying so.
  if (sqlite3_db_readonly(raw, "main") == 1) return {Unusable("the file is read-only"), nullptr};
  sqlite3_busy_timeout(raw, options.busyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a write-ahead log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool fresh = false;
  std::map<std::string, std::int32_t> values;
  Check check = CheckSchema(raw, fresh);
  if (check.ok() && !fresh) check = LoadValues(raw, values);
  if (check.ok()) check = Configure(raw, path);
  if (!check.ok()) return {check, nullptr};
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(db), std::move(values)));
  if (!store->Prepare()) return {Unusable(sqlite3_errmsg(raw)), nullptr};
  return {{}, std::move(store)};
}

SqliteStore::OpenResult SqliteStore::Open(const std::filesystem::path& path, Options options) {
  OpenResult result;
  const auto fallBack = [&](const std::string& line) {
    Log::Error(line);
    result.store = std::make_unique<MemoryStore>();
    result.saved = false;
    result.error = line;
    return std::move(result);
  };

  Attempt attempt = OpenOnce(path, options);
  if (attempt.check.verdict == Verdict::Damaged) {
    std::string error;
    const std::filesystem::path moved = MoveAside(path, std::time(nullptr), error);
    if (moved.empty()) {
      return fallBack("Saved data " + path.string() + " is damaged (" + attempt.check.why +
                      ") and cannot be moved aside (" + error + "); progress will not be saved this session");
    }
    result.movedTo = moved;
    result.error = "Saved data " + path.string() + " was damaged (" + attempt.check.why + "); moved it to " +
                   moved.string() + " and starting with no saved progress";
    Log::Error(result.error);
    attempt = OpenOnce(path, options);
  }
  if (!attempt.check.ok()) {
    std::string why = attempt.check.why;
    // SQLite only says "unable to open database file"; the usual cause is worth naming.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) != 0)
      why += "; cannot write to " + folder.string() + ": " + std::strerror(errno);
    return fallBack("Cannot use saved data " + path.string() + " (" + why +
                    "); progress will not be saved this session");
  }
  result.store = std::move(attempt.store);
  result.saved = true;
  return result;
}

SqliteStore::SqliteStore(std::filesystem::path path, Db db, std::map<std::string, std::int32_t> values)
    : path_(std::move(path)), values_(std::move(values)), db_(std::move(db)) {}

bool SqliteStore::Prepare() {
  const auto make = [&](const char* sql, Statement& into) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    into.reset(statement);
    return ok;
  };
  return make("BEGIN IMMEDIATE", begin_) &&
         make(
             "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             upsert_) &&
         make("COMMIT", commit_) && make("ROLLBACK", rollback_);
}

SqliteStore::~SqliteStore() {
  if (!dirty_.empty()) Commit();
}

std::int32_t SqliteStore::GetInt(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
  const auto [it, inserted] = values_.try_emplace(key, value);
  // Rewriting the value a key already holds (committed or pending) changes nothing on disk.
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_.insert(key);
}

bool SqliteStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::map<std::string, std::int32_t> SqliteStore::All() const { return values_; }

bool SqliteStore::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteStore::Commit() {
  if (dirty_.empty()) return true;
  sqlite3* db = db_.get();
  bool ok = Step(begin_.get());
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    sqlite3_bind_text(upsert_.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, values_.at(*key));
    ok = Step(upsert_.get());
  }
  sqlite3_clear_bindings(upsert_.get());
  if (ok) ok = Step(commit_.get());
  if (!ok) {
    const std::string why = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) Step(rollback_.get());
    ReportFailure(why);
    return false;
  }
  dirty_.clear();
  if (failing_) {
    failing_ = false;
    Log::Info("Saving progress to " + path_.string() + " works again");
  }
  return true;
}

void SqliteStore::ReportFailure(const std::string& what) {
  if (failing_) return;
  failing_ = true;
  Log::Error("Cannot save progress to " + path_.string() + " (" + what + "); will keep trying");
}

}  // namespace lw
