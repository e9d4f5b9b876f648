#include "backends/sqlite/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "backends/sqlite/move_aside.h"
#include "backends/sqlite/repair.h"
#include "backends/sqlite/save_schema.h"
#include "backends/sqlite/sqlite_cause.h"
#include "platform/log.h"
#include "platform/owner_only_file.h"
#include "platform/threading.h"
#include "platform/worker.h"

namespace lw {
namespace {

using save_schema::kApplicationId;
using save_schema::kCreateTable;
constexpr int kSchemaVersion = save_schema::kVersion;

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

enum class Verdict { Ok, Damaged, Unusable };

struct Check {
  Verdict verdict = Verdict::Ok;
  std::string why;
  int rc = SQLITE_OK;
  bool ok() const { return verdict == Verdict::Ok; }
  // Refused for the moment only: another connection holds the lock, or the disk has no room.
  bool passing() const {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL;
  }
};

Check Damaged(std::string why) { return {Verdict::Damaged, std::move(why)}; }
Check Unusable(std::string why, int rc = SQLITE_ERROR) { return {Verdict::Unusable, std::move(why), rc}; }

// Only these say something about the file's contents; anything else (cannot open, read-only,
// disk full, I/O error, busy) is about the place or the moment, and moving the file would not help.
Check FromSqlite(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return Damaged(sqlite3_errmsg(db));
  return Unusable(SqliteCause(db, rc), rc);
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

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

bool IsLink(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec));
}

// The file as an SQLite URI that reads it as it stands, with no lock and no companion files.
std::string ImmutableUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const unsigned char c : std::filesystem::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// What `file` is when it is there and neither a regular file nor a link ("a FIFO"); else empty.
std::string NotAFile(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  if (S_ISDIR(info.st_mode)) return "a folder";
  return "a device";
}

// Why a save cannot be written, where SQLite only says that it could not open something: the
// folder or the file that cannot be written, a companion the game may not open, else `fallback`.
std::string PlaceCause(const std::filesystem::path& path, const std::string& fallback) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (::access(folder.c_str(), W_OK) != 0)
    return "the folder " + folder.string() + " cannot be written (" + FileErrorText(errno) + ")";
  if (::access(path.c_str(), W_OK) != 0) return errno == EROFS ? "the disk is read-only" : "the file is read-only";
  for (const char* companion : {"-wal", "-shm"}) {
    const std::filesystem::path file = WithSuffix(path, companion);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && ::access(file.c_str(), R_OK | W_OK) != 0)
      return file.string() + " cannot be opened (" + FileErrorText(errno) + ")";
  }
  return fallback;
}

// The save and its companions lose any rights for others before SQLite opens them: SQLite makes
// its log and shared-memory files with the database's mode, and keeps them once made.
void NarrowToOwner(const std::filesystem::path& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const int fd = ::open(WithSuffix(path, suffix).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
      ::fchmod(fd, info.st_mode & S_IRWXU);
    ::close(fd);
  }
}

// Catches what SQLite would happily read without complaint but is not a database at all, before
// SQLite touches the companion files of something that is not its own.
Check CheckHeader(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  if (!std::filesystem::is_regular_file(path, ec)) return Unusable("it is not a regular file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Unusable(FileErrorText(ec.value()));
  if (size == 0) return {};  // SQLite's own empty database
  std::ifstream in(path, std::ios::binary);
  if (!in) return Unusable("it cannot be read: " + FileErrorText(errno), SQLITE_CANTOPEN);
  char magic[16] = {};
  in.read(magic, sizeof magic);
  if (!in) return Unusable("it cannot be read: " + FileErrorText(errno), SQLITE_IOERR);
  if (std::memcmp(magic, "SQLite format 3", sizeof magic) != 0) return Damaged("it is not an SQLite database");
  // The smallest page is 512 bytes and the first page is always whole.
  if (size < 512) return Damaged("it is cut short (" + std::to_string(size) + " bytes)");
  return {};
}

struct Schema {
  bool ours = false;   // Lanewise's application id
  bool fresh = false;  // no preferences table yet
  int version = 0;
};

Check CheckSchema(sqlite3* db, Schema& schema) {
  int applicationId = 0;
  Check check = Query(db, "PRAGMA application_id").EachChecked([&](sqlite3_stmt* s) {
    applicationId = sqlite3_column_int(s, 0);
    return false;
  });
  if (!check.ok()) return check;
  schema.ours = applicationId == kApplicationId;
  check = Query(db, "PRAGMA user_version").EachChecked([&](sqlite3_stmt* s) {
    schema.version = sqlite3_column_int(s, 0);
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

  if (applicationId != 0 && !schema.ours) {
    return Damaged("it belongs to another program (application id " + std::to_string(applicationId) + ")");
  }
  // A newer version may have added to the file what this one does not know: the caller only reads.
  if (schema.ours && schema.version > kSchemaVersion) return {};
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
  if (schema.version > kSchemaVersion) {
    return Damaged("it was written by a newer Lanewise (schema " + std::to_string(schema.version) + ")");
  }
  schema.fresh = !hasTable;
  if (schema.fresh) return {};
  if (!schema.ours) return Damaged("its preferences table was not made by Lanewise");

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

// A stored value that still reads as a 32-bit integer: an integer, a whole real, or text that is
// nothing but a decimal integer.
bool ReadableInteger(sqlite3_stmt* s, int column, std::int32_t& out) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(s, column);
      if (value < kMin || value > kMax) return false;
      out = static_cast<std::int32_t>(value);
      return true;
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(s, column);
      if (!(value >= kMin && value <= kMax) || std::trunc(value) != value) return false;
      out = static_cast<std::int32_t>(value);
      return true;
    }
    case SQLITE_TEXT: {
      const std::string text = Text(s, column);
      const char* end = text.data() + text.size();
      const auto [at, error] = std::from_chars(text.data(), end, out);
      return error == std::errc() && at == end && !text.empty();
    }
    default:
      return false;
  }
}

// Every row of the preferences table whose key is text and whose value reads as an integer, as
// far as the file can be read (a damaged page ends the walk, the rows before it are kept).
std::map<std::string, std::int32_t> Salvage(sqlite3* db) {
  std::map<std::string, std::int32_t> kept;
  Query(db, "SELECT key, value FROM preferences").Each([&](sqlite3_stmt* s) {
    std::int32_t value = 0;
    if (sqlite3_column_type(s, 0) == SQLITE_TEXT && ReadableInteger(s, 1, value)) kept.emplace(Text(s, 0), value);
    return true;
  });
  return kept;
}

Check Exec(sqlite3* db, const std::string& sql) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Check{} : FromSqlite(db, rc);
}

// Durable settings and our schema. Also proves that the place can be written, so that a read-only folder or a full
// disk is found at start-up and not at the first commit.
Check Configure(sqlite3* db, const std::filesystem::path& path) {
  std::string mode;
  Check check = Query(db, "PRAGMA journal_mode=WAL").EachChecked([&](sqlite3_stmt* s) {
    mode = Text(s, 0);
    return false;
  });
  if (!check.ok()) return check;
  if (!SameWord(mode, "wal")) log::Info("Saved data " + path.string() + " keeps a " + mode + " journal (no WAL here)");
  check = Exec(db, "PRAGMA synchronous=FULL");
  if (!check.ok()) return check;
  check = Exec(db, "BEGIN IMMEDIATE; " + std::string(kCreateTable) +
                       "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                       "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT");
  if (!check.ok() && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return check;
}

constexpr const char* kNotSaved = kNotSavedThisSession;
constexpr const char* kSaved = "this session will be saved";

// The store for a session that reads but does not write.
std::unique_ptr<KeyValueStore> InMemory(std::map<std::string, std::int32_t> values) {
  return std::make_unique<MemoryStore>(std::move(values), false);
}

}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

struct SqliteStore::Attempt {
  Check check;
  std::unique_ptr<SqliteStore> store;
  // What could be read when there is no store: the salvage of a damaged file, or all of a file
  // that is only read.
  std::map<std::string, std::int32_t> values;
  bool readOnly = false;  // an intact file opened only to read (no store)
  std::string readOnlyCause;
  bool walUnread = false;  // read as it stands, without the changes in its write-ahead log
  int newer = 0;           // the schema of a file written by a newer version (no store)
};

SqliteStore::Attempt SqliteStore::OpenOnce(const std::filesystem::path& path, const Options& options, bool asItStands) {
  const auto failed = [](Check check) {
    Attempt attempt;
    attempt.check = std::move(check);
    return attempt;
  };
  if (Check header = CheckHeader(path); !header.ok()) return failed(header);
  const bool readOnly = !options.readOnlyBecause.empty();
  std::error_code ec;
  if (readOnly && !std::filesystem::exists(path, ec)) {
    Attempt nothing;
    nothing.readOnly = true;
    return nothing;
  }

  // Made owner-only before SQLite sees it (SQLite would make it readable by all, and its log and
  // shared memory files take the database's mode). An empty file is an empty database.
  if (!readOnly) {
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0) ::close(made);
  }
  if (!readOnly) NarrowToOwner(path);
  std::string readOnlyCause;
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX |
                    (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = asItStands ? sqlite3_open_v2(ImmutableUri(path).c_str(), &raw,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                      : sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (raw) sqlite3_extended_result_codes(raw, 1);
  if (rc != SQLITE_OK) return failed(Unusable(SqliteCause(raw, rc), rc));
  // A write-ahead-log file needs its log and shared-memory files, which a folder that cannot be
  // written, a full disk or a companion the game may not open cannot give: such a file is read as
  // it stands on disk (a log left by a crash stays unread, and untouched, for the next session
  // that may write).
  const int probe = Query(raw, "PRAGMA schema_version").Each([](sqlite3_stmt*) { return false; });
  bool immutable = false;
  if (probe != SQLITE_OK && !FromSqlite(raw, probe).passing() && FromSqlite(raw, probe).verdict != Verdict::Damaged) {
    const std::string cause = SqliteCause(raw, probe);
    db.reset();
    raw = nullptr;
    rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                         nullptr);
    db.reset(raw);
    if (raw) sqlite3_extended_result_codes(raw, 1);
    if (rc != SQLITE_OK) return failed(Unusable(SqliteCause(raw, rc), rc));
    immutable = true;
    if (!readOnly) readOnlyCause = PlaceCause(path, cause);
  } else if (!readOnly && sqlite3_db_readonly(raw, "main") == 1) {
    readOnlyCause = PlaceCause(path, "the file is read-only");
  }
  // Until the file is known to be ours, closing must not fold a write-ahead log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  Schema schema;
  Attempt attempt;
  attempt.check = CheckSchema(raw, schema);
  if (attempt.check.ok() && schema.ours && schema.version > kSchemaVersion) {
    attempt.newer = schema.version;
    attempt.values = Salvage(raw);
    return attempt;
  }
  std::map<std::string, std::int32_t> values;
  if (attempt.check.ok() && !schema.fresh) attempt.check = LoadValues(raw, values);
  if (attempt.check.verdict == Verdict::Damaged) {
    if (schema.ours) attempt.values = Salvage(raw);
    return attempt;
  }
  if (!attempt.check.ok()) return attempt;
  // SQLite opens a file it may not write read-only without saying so.
  if (readOnly || sqlite3_db_readonly(raw, "main") == 1) {
    attempt.readOnly = true;
    attempt.readOnlyCause = readOnly ? options.readOnlyBecause : readOnlyCause;
    attempt.walUnread = immutable && std::filesystem::file_size(WithSuffix(path, "-wal"), ec) > 0 && !ec;
    attempt.values = std::move(values);
    return attempt;
  }

  // At start-up nothing waits for another program: the writer makes the settings later.
  sqlite3_busy_timeout(raw, 0);
  attempt.check = Configure(raw, path);
  const bool configurePending = !attempt.check.ok() && attempt.check.passing();
  if (!attempt.check.ok() && !configurePending) {
    attempt.values = std::move(values);
    return attempt;
  }
  sqlite3_busy_timeout(raw, options.busyTimeoutMs);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(db), std::move(values)));
  store->configurePending_ = configurePending;
  if (!store->Prepare()) {
    // Prepared statements need the table, which a pending configuration has not made yet.
    if (!configurePending) {
      Attempt unprepared = failed(Unusable(sqlite3_errmsg(raw)));
      unprepared.values = store->values_;
      return unprepared;
    }
  }
  attempt.store = std::move(store);
  return attempt;
}

namespace {

// A symbolic link in place of the file or of a companion would make SQLite create or write a
// file wherever it points. The links themselves are moved aside (never what they point to).
std::string MoveLinksAside(const std::filesystem::path& path, std::vector<std::filesystem::path>& moved) {
  std::string error;
  const auto move = [&](const std::filesystem::path& link) {
    const std::filesystem::path to = MoveAside(link, std::time(nullptr), error);
    if (to.empty()) return false;
    moved.push_back(to);
    return true;
  };
  if (IsLink(path) && !move(path)) return error;
  for (const char* companion : kCompanions)
    if (const auto file = WithSuffix(path, companion); IsLink(file) && !move(file)) return error;
  return {};
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::filesystem::path& path, const Options& asked) {
  Options options = asked;
  if (options.readOnlyBecause.empty()) {
    const Leftover leftover = FinishInterruptedRepair(path, std::time(nullptr));
    if (leftover.stuck) {
      log::Error(leftover.line);
      options.readOnlyBecause = leftover.line;
    } else if (!leftover.line.empty()) {
      log::Info(leftover.line);
    }
  }
  OpenResult result;
  SaveNotice notice;
  const std::string file = path.string();
  const auto done = [&]() {
    if (!notice.empty()) {
      notice.file = file;  // every headline names the save
      result.notice = std::move(notice);
      result.error = result.notice.Line();
      log::Error(result.error);
    }
    return std::move(result);
  };
  const auto readOnlyStore = [&](std::map<std::string, std::int32_t> values) {
    result.store = InMemory(std::move(values));
    result.saved = false;
  };

  bool linked = IsLink(path);
  for (const char* companion : kCompanions) linked = linked || IsLink(WithSuffix(path, companion));
  if (linked) {
    notice.title = "Saved data " + file + " was not used";
    std::vector<std::filesystem::path> moved;
    const std::string error = options.readOnlyBecause.empty() ? MoveLinksAside(path, moved) : "";
    notice.lines.push_back("it is a symbolic link, and the game does not follow links out of its data folder");
    notice.lines.push_back("nothing was read through it");
    if (!options.readOnlyBecause.empty() || !error.empty()) {
      notice.lines.push_back(error.empty() ? "the link is left as it is" : "it cannot be moved aside (" + error + ")");
      notice.lines.push_back(kNotSaved);
      readOnlyStore({});
      return done();
    }
    for (const auto& to : moved) notice.lines.push_back("the link is now " + to.string());
  }

  // A FIFO, a socket or a folder in place of the log or the shared memory would hang SQLite or
  // make it fail: moved aside as a link is, or in a session that only reads, left unopened.
  bool strays = false;
  for (const char* companion : kCompanions) {
    const std::filesystem::path stray = WithSuffix(path, companion);
    const std::string kind = NotAFile(stray);
    if (kind.empty()) continue;
    strays = true;
    if (notice.empty()) notice.title = "Saved data " + file + " had something beside it that is not a file";
    notice.lines.push_back(stray.string() + " is " + kind + ", and the game does not open it");
    if (!options.readOnlyBecause.empty()) continue;
    std::string error;
    const std::filesystem::path to = MoveAside(stray, std::time(nullptr), error);
    if (to.empty()) {
      notice.lines.push_back("it cannot be moved aside (" + error + ")");
      notice.lines.push_back(kNotSaved);
      readOnlyStore({});
      return done();
    }
    notice.lines.push_back("it is now " + to.string());
  }

  Attempt attempt = OpenOnce(path, options, strays && !options.readOnlyBecause.empty());
  if (attempt.check.verdict == Verdict::Damaged) {
    result.kept = static_cast<int>(attempt.values.size());
    const std::string kept = attempt.values.empty() ? "nothing in it could be read"
                                                    : SavedValuesWere(attempt.values.size(), "read and kept");
    std::string error = options.readOnlyBecause;
    std::filesystem::path moved;
    if (error.empty()) {
      Repaired repaired = RepairSave(path, attempt.values, std::time(nullptr));
      moved = std::move(repaired.movedTo);
      error = std::move(repaired.error);
    }
    notice.title = "Saved data " + file + (moved.empty() ? " is damaged" : " was damaged");
    notice.lines.push_back(attempt.check.why);
    if (moved.empty() || !error.empty()) {
      // Left where it is (or its repair waits for the next launch): nothing may be started beside it.
      notice.lines.push_back(kept);
      notice.lines.push_back(moved.empty() ? "it cannot be moved aside (" + error + ")" : error);
      notice.lines.push_back(kNotSaved);
      readOnlyStore(std::move(attempt.values));
      return done();
    }
    result.movedTo = moved;
    notice.lines.push_back(kept);
    notice.lines.push_back("the old file is now " + moved.string());
    // The repaired file holds the salvage already.
    std::map<std::string, std::int32_t> salvage = std::move(attempt.values);
    attempt = OpenOnce(path, options);
    if (!attempt.store && attempt.values.empty()) attempt.values = std::move(salvage);
  }

  if (attempt.newer != 0) {
    if (notice.empty()) notice.title = "Saved data " + file + " is from a newer Lanewise";
    notice.lines.push_back("it was written by a newer version (schema " + std::to_string(attempt.newer) +
                           ") and is left as it is");
    notice.lines.push_back(SavedValuesWere(attempt.values.size(), "loaded"));
    notice.lines.push_back(kNotSaved);
    readOnlyStore(std::move(attempt.values));
    return done();
  }
  if (attempt.readOnly) {
    if (notice.empty()) notice.title = "Saved data " + file + " cannot be written";
    notice.lines.push_back(attempt.readOnlyCause.empty() ? "the file is read-only" : attempt.readOnlyCause);
    notice.lines.push_back(SavedValuesWere(attempt.values.size(), "loaded"));
    if (attempt.walUnread)
      notice.lines.push_back("the last changes, in " + file + "-wal, are left unread for a session that can write");
    notice.lines.push_back(kNotSaved);
    readOnlyStore(std::move(attempt.values));
    return done();
  }
  if (!attempt.check.ok() && !attempt.store) {
    std::string why = attempt.check.why;
    // SQLite only says that it cannot open the file; a folder that cannot be written is the usual
    // reason and is worth naming.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) != 0)
      why += "; cannot write to " + folder.string() + ": " + FileErrorText(errno);
    if (notice.empty()) notice.title = "Cannot use saved data " + file;
    notice.lines.push_back(why);
    if (!attempt.values.empty()) notice.lines.push_back(SavedValuesWere(attempt.values.size(), "loaded"));
    notice.lines.push_back(kNotSaved);
    readOnlyStore(std::move(attempt.values));
    return done();
  }

  if (attempt.store->configurePending_) {
    // The disk is full or another program holds the lock: play on, and the writer keeps trying.
    if (notice.empty()) notice.title = "Saved data " + file + " cannot be written now";
    notice.lines.push_back(attempt.check.why);
    notice.lines.push_back(SavedValuesWere(attempt.store->values_.size(), "loaded"));
    notice.lines.push_back("the game keeps trying to save this session");
    attempt.store->failing_ = true;
  } else if (!notice.empty()) {
    notice.lines.push_back(kSaved);
  }
  if (options.background) {
    attempt.store->syncSpacing_ = std::chrono::milliseconds(kThreadsAvailable ? options.syncSpacingMs : 0);
    attempt.store->writer_ = std::make_unique<Worker>(Worker::AtStop::Finish);
  }
  result.store = std::move(attempt.store);
  result.saved = true;
  return done();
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
  Commit();
  if (!writer_) return;
  Hurry();
  writer_.reset();  // finishes what was handed over
  const std::size_t lost = PendingCount();
  if (lost != 0)
    log::Error("Could not save the last changes to " + path_.string() + " (" + SavedValuesWere(lost, "lost") + ")");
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

std::size_t SqliteStore::PendingCount() const {
  std::size_t count = dirty_.size();
  std::lock_guard lock(queueMutex_);
  for (const Batch& batch : queue_) count += batch.size();
  return count;
}

bool SqliteStore::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteStore::Write(const Batch& batch) {
  sqlite3* db = db_.get();
  if (configurePending_) {
    const Check configured = Configure(db, path_);
    if (!configured.ok() || !Prepare()) {
      ReportFailure(configured.ok() ? sqlite3_errmsg(db) : configured.why);
      return false;
    }
    configurePending_ = false;
  }
  bool ok = Step(begin_.get());
  for (auto entry = batch.begin(); ok && entry != batch.end(); ++entry) {
    const std::string& key = entry->first;
    sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, entry->second);
    ok = Step(upsert_.get());
  }
  sqlite3_clear_bindings(upsert_.get());
  if (ok) ok = Step(commit_.get());
  if (!ok) {
    const std::string why = SqliteCause(db, sqlite3_extended_errcode(db));
    if (!sqlite3_get_autocommit(db)) Step(rollback_.get());
    ReportFailure(why);
    return false;
  }
  if (failing_.exchange(false)) log::Info("Saving progress to " + path_.string() + " works again");
  return true;
}

bool SqliteStore::Commit() {
  Batch batch;
  batch.reserve(dirty_.size());
  for (const std::string& key : dirty_) batch.emplace_back(key, values_.at(key));
  if (!writer_) {
    if (batch.empty()) return true;
    if (!Write(batch)) return false;
    dirty_.clear();
    return true;
  }
  dirty_.clear();
  bool post = false;
  {
    std::lock_guard lock(queueMutex_);
    if (!batch.empty()) queue_.push_back(std::move(batch));
    if (queue_.empty()) return true;
    post = !drainPosted_;
    drainPosted_ = true;
  }
  if (post) writer_->Post([this] { Drain(); });
  return !failing_;
}

void SqliteStore::Drain() {
  for (;;) {
    Batch batch;
    {
      std::unique_lock lock(queueMutex_);
      if (queue_.empty()) {
        drainPosted_ = false;
        return;
      }
      if (syncSpacing_.count() > 0) hurried_.wait_until(lock, lastWrite_ + syncSpacing_, [this] { return hurry_; });
      FoldQueue();
      batch = queue_.front();
    }
    const bool written = Write(batch);
    lastWrite_ = std::chrono::steady_clock::now();
    std::lock_guard lock(queueMutex_);
    if (written) {
      queue_.pop_front();
      continue;
    }
    drainPosted_ = false;
    return;
  }
}

void SqliteStore::FoldQueue() {
  if (queue_.size() < 2) return;
  // Everything waiting becomes one commit, later values winning: frames that queued up while the
  // disk was busy (or refused them) land together, in order and each whole or not at all, and a
  // slow disk costs one sync per wait instead of one per frame.
  std::map<std::string, std::int32_t> merged;
  for (const Batch& waiting : queue_)
    for (const auto& [key, value] : waiting) merged[key] = value;
  queue_.assign(1, Batch(merged.begin(), merged.end()));
}

void SqliteStore::Hurry() {
  {
    std::lock_guard lock(queueMutex_);
    hurry_ = true;
  }
  hurried_.notify_all();
}

bool SqliteStore::Flush() {
  if (!writer_) return dirty_.empty();
  Hurry();
  writer_->Flush();
  std::lock_guard lock(queueMutex_);
  hurry_ = false;
  return queue_.empty();
}

void SqliteStore::ReportFailure(const std::string& what) {
  if (failing_.exchange(true)) return;
  log::Error("Cannot save progress to " + path_.string() + " (" + what + "); will keep trying");
}

}  // namespace lw
