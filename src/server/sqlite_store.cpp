/*
 * Keeps players, runs, board standings and achievements in one SQLite file. The constructor opens
 * a connection and migrates the schema; after that each query or update hands a lambda to Guarded,
 * which lends it a connection for the whole call. Statement wraps a cached prepared statement for
 * one use. AddRun ties the most together: in one write transaction it updates the player's bests
 * through EnterOnBoard, gets the rank from RankOf, has the caller make the answer and stores the
 * run. The tables bests and score_counts must change together, since RankOf sums one and breaks
 * ties with the other.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <type_traits>
#include <utility>

#include "server/sql_schema.h"

namespace lw::server {

namespace {

// Thrown inside a transaction when a unique key refuses the insert.
struct UniqueViolation {};

}  // namespace

// A prepared statement of the connection's cache, reset and unbound when it goes.
class SqliteStore::Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Statement() {
    // The reset ends the read that an unfinished query still holds open. It keeps the bound
    // values, so those are cleared separately; the statement itself stays in the cache until the
    // connection closes.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  // A copy's destructor would reset the statement while the other was still reading. Prepare can
  // still return one by value, as the object is built in place.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, while the columns read by Int and Text count from 0.
  Statement& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string may go before the
    // statement runs.
    Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // An empty optional is stored as NULL. A UNIQUE column takes many NULLs, so runs without a
  // ticket do not collide with one another.
  Statement& Bind(int index, const std::optional<std::string>& value) {
    if (value) return Bind(index, *value);
    Check(sqlite3_bind_null(stmt_, index));
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    if (rc == SQLITE_CONSTRAINT || sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE ||
        sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_PRIMARYKEY)
      throw UniqueViolation{};
    throw StoreUnavailable(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  void Run() {
    while (Step()) {
    }
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form. A
    // NULL column reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw StoreUnavailable(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

SqliteStore::Connection::~Connection() {
  // Statements go first: sqlite3_close refuses to close a connection that still has some. After a
  // failed open, db may be null.
  for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
  if (db) sqlite3_close(db);
}

void SqliteStore::Connection::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied before sqlite3_free releases SQLite's buffer.
    const std::string why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw StoreUnavailable("SQLite: " + why);
  }
}

// Statements are cached by their SQL text, so two uses of the same text on one connection share
// one sqlite3_stmt. The first Statement must be gone before the text is prepared again, or the
// second would disturb its rows and bindings; hence the inner blocks around many queries.
SqliteStore::Statement SqliteStore::Connection::Prepare(const char* sql) {
  auto it = statements.find(sql);
  if (it == statements.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      throw StoreUnavailable(std::string("SQLite: ") + sqlite3_errmsg(db));
    // Stored only after a successful prepare, so a failure leaves no null entry behind.
    it = statements.emplace(sql, stmt).first;
  }
  return Statement(db, it->second);
}

// The result is ignored: this runs inside catch blocks, where a second exception would hide the
// first, and SQLite may have ended the transaction by itself already.
void SqliteStore::Connection::Rollback() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  std::unique_ptr<Connection> first = Open();
  Migrate(*first);
  free_.push_back(std::move(first));
}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore::Connection> SqliteStore::Open() const {
  auto c = std::make_unique<Connection>();
  // NOMUTEX leaves out SQLite's own locking of the connection, which holds only while a connection
  // is used by one thread at a time, as Guarded arranges.
  const int rc = sqlite3_open_v2(path_.c_str(), &c->db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and the message is read from it;
    // Connection's destructor then closes it.
    const std::string why = c->db ? sqlite3_errmsg(c->db) : "out of memory";
    throw StoreUnavailable("SQLite: cannot open " + path_ + ": " + why);
  }
  // Writers wait their turn (SQLite writes one transaction at a time); readers never wait in WAL.
  sqlite3_busy_timeout(c->db, 10000);
  c->Exec("PRAGMA journal_mode=WAL");
  // FULL: a commit is on disk when it returns, so "accepted" survives a power cut too.
  c->Exec("PRAGMA synchronous=FULL");
  // SQLite keeps this setting per connection, not in the file, so every new connection must set it
  // for the REFERENCES clauses to be enforced.
  c->Exec("PRAGMA foreign_keys=ON");
  return c;
}

void SqliteStore::Migrate(Connection& c) {
  c.Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY)");
  // The write lock is taken before the version is read. Of two servers starting on one file, the
  // second waits, then sees the version the first recorded and skips its work. All pending
  // migrations share this transaction, so a failure leaves the schema as it was.
  c.Exec("BEGIN IMMEDIATE");
  try {
    std::int64_t current = 0;
    {
      Statement s = c.Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
      if (s.Step()) current = s.Int(0);
    }
    for (const Migration& m : Migrations()) {
      // Relies on Migrations() being in ascending order. With 1 recorded, version 1 is skipped and
      // a version 2 would run.
      if (m.version <= current) continue;
      for (const std::string& sql : m.statements) c.Exec(sql.c_str());
      c.Prepare("INSERT INTO schema_migrations (version) VALUES (?)").Bind(1, m.version).Run();
    }
    c.Exec("COMMIT");
  } catch (...) {
    c.Rollback();
    throw;
  }
}

// The mutex covers only the moves in and out of free_, not the opening or the work, so a slow
// query holds up no other request. The pool has no cap: it grows to the largest number of calls
// that ran at once. When work throws, giveBack is passed over and c closes the connection on the
// way out.
template <class F>
auto SqliteStore::Guarded(F&& work) {
  // A connection of the pool, or a new one: each request has one to itself, so readers run side
  // by side (WAL) and writers queue inside SQLite. A connection whose work failed is not put
  // back (the file may have gone, the disk failed): the next request opens another.
  std::unique_ptr<Connection> c;
  {
    std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      c = std::move(free_.back());
      free_.pop_back();
    }
  }
  if (!c) c = Open();
  auto giveBack = [&] {
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(c));
  };
  if constexpr (std::is_void_v<decltype(work(*c))>) {
    work(*c);
    giveBack();
  } else {
    // By now the Statements local to work are destroyed, so the connection goes back with nothing
    // left open. The result must therefore own its data and not point into a row.
    auto result = work(*c);
    giveBack();
    return result;
  }
}

void SqliteStore::AddPlayer(const PlayerRow& player, std::int64_t now) {
  Guarded([&](Connection& c) {
    c.Prepare("INSERT INTO players (id, name, secret_hash, created) VALUES (?, ?, ?, ?)")
        .Bind(1, player.id)
        .Bind(2, player.name)
        .Bind(3, player.secretHash)
        .Bind(4, now)
        .Run();
  });
}

std::optional<PlayerRow> SqliteStore::FindPlayer(const std::string& id) {
  return Guarded([&](Connection& c) -> std::optional<PlayerRow> {
    Statement s = c.Prepare("SELECT id, name, secret_hash FROM players WHERE id = ?");
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return PlayerRow{s.Text(0), s.Text(1), s.Text(2)};
  });
}

std::optional<std::string> SqliteStore::RunAnswer(const std::string& id) {
  return Guarded([&](Connection& c) -> std::optional<std::string> {
    Statement s = c.Prepare("SELECT answer FROM runs WHERE id = ?");
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  });
}

std::optional<std::string> SqliteStore::RunRecordText(const std::string& id) {
  return Guarded([&](Connection& c) -> std::optional<std::string> {
    Statement s = c.Prepare("SELECT record FROM runs WHERE id = ?");
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  });
}

// Counts the entries ahead in two parts: better scores from score_counts, then equal scores with
// an earlier time, or the same time and a smaller player id. If two players have 500 and three
// have 400, the second of those at 400 gets 2 + 1 + 1 = 4.
std::int64_t SqliteStore::RankOf(Connection& c, const BoardKey& board, std::int64_t rankKey, std::int64_t at,
                                 const std::string& player) {
  std::int64_t better = 0;
  {
    Statement s = c.Prepare(
        "SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE board = ? AND period = ? AND rank_key < ?");
    s.Bind(1, board.board).Bind(2, board.period).Bind(3, rankKey);
    if (s.Step()) better = s.Int(0);
  }
  Statement s = c.Prepare(
      "SELECT COUNT(*) FROM bests WHERE board = ? AND period = ? AND rank_key = ? AND (at, player) < (?, ?)");
  s.Bind(1, board.board).Bind(2, board.period).Bind(3, rankKey).Bind(4, at).Bind(5, player);
  if (s.Step()) better += s.Int(0);
  return better + 1;
}

void SqliteStore::EnterOnBoard(Connection& c, const BoardKey& board, const NewRun& run) {
  // Negated so that smaller is better: a score of 450 gives -450, which sorts before -300.
  const std::int64_t key = -run.score;
  std::optional<std::int64_t> old;
  {
    Statement s = c.Prepare("SELECT rank_key FROM bests WHERE board = ? AND period = ? AND player = ?");
    s.Bind(1, board.board).Bind(2, board.period).Bind(3, run.player);
    if (s.Step()) old = s.Int(0);
  }
  // An equal score stops here too, so the player keeps the earlier time and with it the better
  // place in a tie.
  if (old && *old <= key) return;  // not better than the player's best there
  if (old) {
    // Takes the player out of the old score's count before the new one is raised below. A count
    // that falls to 0 stays as a row and adds nothing to RankOf's sum.
    c.Prepare("UPDATE score_counts SET players = players - 1 WHERE board = ? AND period = ? AND rank_key = ?")
        .Bind(1, board.board)
        .Bind(2, board.period)
        .Bind(3, *old)
        .Run();
    c.Prepare("UPDATE bests SET rank_key = ?, at = ?, run = ? WHERE board = ? AND period = ? AND player = ?")
        .Bind(1, key)
        .Bind(2, run.submitted)
        .Bind(3, run.id)
        .Bind(4, board.board)
        .Bind(5, board.period)
        .Bind(6, run.player)
        .Run();
  } else {
    c.Prepare("INSERT INTO bests (board, period, player, rank_key, at, run) VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, board.board)
        .Bind(2, board.period)
        .Bind(3, run.player)
        .Bind(4, key)
        .Bind(5, run.submitted)
        .Bind(6, run.id)
        .Run();
  }
  // Makes the row with a count of 1 for the first player at this score, and otherwise adds one to
  // the count there.
  c.Prepare(
       "INSERT INTO score_counts (board, period, rank_key, players) VALUES (?, ?, ?, 1)"
       " ON CONFLICT (board, period, rank_key) DO UPDATE SET players = score_counts.players + 1")
      .Bind(1, board.board)
      .Bind(2, board.period)
      .Bind(3, key)
      .Run();
}

AddedRun SqliteStore::AddRun(const NewRun& run, const std::function<std::string(std::int64_t)>& answerFor) {
  return Guarded([&](Connection& c) -> AddedRun {
    // Takes the write lock at once, so the bests read below cannot change before they are updated.
    c.Exec("BEGIN IMMEDIATE");
    try {
      for (const BoardKey& board : run.boards) EnterOnBoard(c, board, run);
      std::int64_t rank = 0;
      if (!run.boards.empty()) {
        // Reads back the player's best, which may be an older run: after a 900, a new 500 is
        // answered with the rank of the 900. With no boards the rank passed on is 0.
        Statement s = c.Prepare("SELECT rank_key, at FROM bests WHERE board = ? AND period = ? AND player = ?");
        s.Bind(1, run.boards[0].board).Bind(2, run.boards[0].period).Bind(3, run.player);
        if (s.Step()) {
          const std::int64_t key = s.Int(0), at = s.Int(1);
          rank = RankOf(c, run.boards[0], key, at, run.player);
        }
      }
      // Called with the write lock held, so it should be quick and must not write to this store.
      // If it throws, the board changes are rolled back.
      const std::string answer = answerFor(rank);
      c.Prepare(
           "INSERT INTO runs (id, player, ticket, seed, score, coins, frames, kind, submitted, record, answer)"
           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
          .Bind(1, run.id)
          .Bind(2, run.player)
          .Bind(3, run.ticket)
          .Bind(4, static_cast<std::int64_t>(run.seed))
          .Bind(5, run.score)
          .Bind(6, run.coins)
          .Bind(7, run.frames)
          .Bind(8, run.kind)
          .Bind(9, run.submitted)
          .Bind(10, run.record)
          .Bind(11, answer)
          .Run();
      c.Exec("COMMIT");
      return {AddedRun::Outcome::Added, answer};
    } catch (const UniqueViolation&) {
      // The insert into runs comes after the board updates, so this also undoes what EnterOnBoard
      // did for a run sent twice. The exception ends here, and the connection stays in use.
      c.Rollback();
    } catch (...) {
      c.Rollback();
      throw;
    }
    // The run, or its ticket, was stored already.
    Statement s = c.Prepare("SELECT answer FROM runs WHERE id = ?");
    s.Bind(1, run.id);
    // A repeated run gets the answer kept the first time, not one made from today's rank.
    if (s.Step()) return {AddedRun::Outcome::AlreadyThere, s.Text(0)};
    return {AddedRun::Outcome::TicketUsed, {}};
  });
}

std::vector<BoardEntry> SqliteStore::Top(const BoardKey& board, int limit) {
  return Guarded([&](Connection& c) {
    std::vector<BoardEntry> entries;
    Statement s = c.Prepare(
        "SELECT b.player, p.name, -b.rank_key, b.run FROM bests b JOIN players p ON p.id = b.player"
        " WHERE b.board = ? AND b.period = ? ORDER BY b.rank_key, b.at, b.player LIMIT ?");
    s.Bind(1, board.board).Bind(2, board.period).Bind(3, static_cast<std::int64_t>(limit));
    while (s.Step()) {
      // Ties share no rank: the earlier best comes first, as the board shows it.
      entries.push_back({static_cast<std::int64_t>(entries.size()) + 1, s.Text(0), s.Text(1), s.Int(2), s.Text(3)});
    }
    return entries;
  });
}

std::vector<BoardEntry> SqliteStore::Around(const BoardKey& board, const std::string& player, int radius) {
  return Guarded([&](Connection& c) {
    std::vector<BoardEntry> entries;
    std::int64_t key = 0, at = 0;
    {
      Statement s = c.Prepare("SELECT rank_key, at FROM bests WHERE board = ? AND period = ? AND player = ?");
      s.Bind(1, board.board).Bind(2, board.period).Bind(3, player);
      if (!s.Step()) return entries;
      key = s.Int(0);
      at = s.Int(1);
    }
    // The neighbours are numbered by counting away from this rank, so they need no rank query of
    // their own.
    const std::int64_t rank = RankOf(c, board, key, at, player);
    std::vector<BoardEntry> above;
    {
      // Sorted backwards so that LIMIT keeps the entries nearest the player, not the top of the
      // board.
      Statement s = c.Prepare(
          "SELECT b.player, p.name, -b.rank_key, b.run FROM bests b JOIN players p ON p.id = b.player"
          " WHERE b.board = ? AND b.period = ? AND (b.rank_key, b.at, b.player) < (?, ?, ?)"
          " ORDER BY b.rank_key DESC, b.at DESC, b.player DESC LIMIT ?");
      s.Bind(1, board.board).Bind(2, board.period).Bind(3, key).Bind(4, at).Bind(5, player);
      s.Bind(6, static_cast<std::int64_t>(radius));
      while (s.Step())
        above.push_back(
            {rank - static_cast<std::int64_t>(above.size()) - 1, s.Text(0), s.Text(1), s.Int(2), s.Text(3)});
    }
    // Turns them back into board order. For rank 5 and radius 2 they were read as 4, 3 and become
    // 3, 4; the next query adds 5, 6, 7.
    entries.assign(above.rbegin(), above.rend());
    {
      Statement s = c.Prepare(
          "SELECT b.player, p.name, -b.rank_key, b.run FROM bests b JOIN players p ON p.id = b.player"
          " WHERE b.board = ? AND b.period = ? AND (b.rank_key, b.at, b.player) >= (?, ?, ?)"
          " ORDER BY b.rank_key, b.at, b.player LIMIT ?");
      s.Bind(1, board.board).Bind(2, board.period).Bind(3, key).Bind(4, at).Bind(5, player);
      // One more than the radius, because >= takes in the player's own entry.
      s.Bind(6, static_cast<std::int64_t>(radius) + 1);
      std::int64_t next = rank;
      while (s.Step()) entries.push_back({next++, s.Text(0), s.Text(1), s.Int(2), s.Text(3)});
    }
    return entries;
  });
}

void SqliteStore::AddAchievements(const std::string& player, const std::vector<std::string>& ids, std::int64_t now) {
  Guarded([&](Connection& c) {
    c.Exec("BEGIN IMMEDIATE");
    try {
      // An id reported before, or twice in this list, keeps its first time.
      for (const std::string& id : ids)
        c.Prepare("INSERT INTO achievements (player, id, reported) VALUES (?, ?, ?) ON CONFLICT DO NOTHING")
            .Bind(1, player)
            .Bind(2, id)
            .Bind(3, now)
            .Run();
      c.Exec("COMMIT");
    } catch (...) {
      c.Rollback();
      throw;
    }
  });
}

std::vector<std::string> SqliteStore::Achievements(const std::string& player) {
  return Guarded([&](Connection& c) {
    std::vector<std::string> ids;
    Statement s = c.Prepare("SELECT id FROM achievements WHERE player = ? ORDER BY id");
    s.Bind(1, player);
    while (s.Step()) ids.push_back(s.Text(0));
    return ids;
  });
}

// With no free connection this has to open one, so a file that cannot be opened also gives false.
bool SqliteStore::Healthy() {
  try {
    return Guarded([&](Connection& c) {
      Statement s = c.Prepare("SELECT 1");
      return s.Step();
    });
  } catch (const StoreUnavailable&) {
    return false;
  }
}

}  // namespace lw::server
