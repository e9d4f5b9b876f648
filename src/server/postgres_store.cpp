/*
 * Keeps players, runs, boards and achievements in PostgreSQL over one libpq connection. Public
 * calls go through Guarded, which takes the mutex, reconnects if needed and turns a refused
 * statement into StoreUnavailable; writes that span several rows also run inside Transaction,
 * which repeats them after a race. Query prepares a statement once per connection, and Exec sends
 * plain commands such as BEGIN. A board lives in two tables that must change together: bests holds
 * a player's best entry, and score_counts holds how many players share a rank key, so RankOf can
 * sum counts.
 */
#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <memory>
#include <utility>

#include "server/sql_schema.h"

namespace lw::server {

namespace {

// Why a statement failed, kept apart from a lost database: a unique key refused a row (and
// which), or the transaction raced another and may be tried again.
struct StatementRefused {
  std::string sqlState;
  std::string constraint;
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The same statements as SQLite's, with PostgreSQL's numbered parameters.
std::string Numbered(const char* sql) {
  // Turns "a = ? AND b = ?" into "a = $1 AND b = $2". A question mark inside a quoted SQL literal
  // would be replaced too, so statements must use it for parameters only.
  std::string out;
  int n = 0;
  for (const char* c = sql; *c; ++c) {
    if (*c == '?')
      out += "$" + std::to_string(++n);
    else
      out += *c;
  }
  return out;
}

// PQgetvalue gives an empty text for SQL NULL, which becomes 0 here.
std::int64_t Int(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

// Runs a statement whose result nobody reads (a rollback, an unlock), and lets it go.
void Discard(PGresult* result) { PQclear(result); }

}  // namespace

PostgresStore::PostgresStore(std::string url) : url_(std::move(url)) {
  std::lock_guard lock(mutex_);
  Connect();
}

PostgresStore::~PostgresStore() {
  std::lock_guard lock(mutex_);
  if (conn_) PQfinish(conn_);
}

// PQstatus tells only what libpq has already noticed. A database that went away is found out by
// the next statement, which fails; the call after that connects again.
void PostgresStore::Connect() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
  if (conn_) PQfinish(conn_);
  // Prepared statements belong to their session, so names kept from the old connection would be
  // unknown on the new one.
  prepared_.clear();
  conn_ = PQconnectdb(url_.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string why = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw StoreUnavailable("PostgreSQL: " + why);
  }
  Exec("SET client_min_messages = warning");
  Migrate();
}

void PostgresStore::Exec(const char* sql) {
  Result r(PQexec(conn_, sql), &PQclear);
  const ExecStatusType status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // A SQLSTATE on a live connection means the server rejected the statement itself, which
    // Transaction may retry; otherwise the database counts as lost.
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    if (state && PQstatus(conn_) == CONNECTION_OK) {
      const char* constraint = PQresultErrorField(r.get(), PG_DIAG_CONSTRAINT_NAME);
      throw StatementRefused{state, constraint ? constraint : ""};
    }
    throw StoreUnavailable(std::string("PostgreSQL: ") + PQerrorMessage(conn_));
  }
}

std::vector<PostgresStore::Row> PostgresStore::Query(const char* sql, const std::vector<Param>& params) {
  auto it = prepared_.find(sql);
  if (it == prepared_.end()) {
    // The map grows until Connect clears it, so its size gives an unused name: s0, s1, s2. A
    // failed prepare adds no entry.
    const std::string name = "s" + std::to_string(prepared_.size());
    Result r(PQprepare(conn_, name.c_str(), Numbered(sql).c_str(), 0, nullptr), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
      const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
      if (state && PQstatus(conn_) == CONNECTION_OK) throw StatementRefused{state, ""};
      throw StoreUnavailable(std::string("PostgreSQL: ") + PQerrorMessage(conn_));
    }
    it = prepared_.emplace(sql, name).first;
  }
  // These pointers borrow from params, which outlives the call; a null pointer is sent as SQL
  // NULL.
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
  Result r(
      PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0),
      &PQclear);
  const ExecStatusType status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    if (state && PQstatus(conn_) == CONNECTION_OK) {
      const char* constraint = PQresultErrorField(r.get(), PG_DIAG_CONSTRAINT_NAME);
      throw StatementRefused{state, constraint ? constraint : ""};
    }
    throw StoreUnavailable(std::string("PostgreSQL: ") + PQerrorMessage(conn_));
  }
  std::vector<Row> rows;
  const int n = PQntuples(r.get()), columns = PQnfields(r.get());
  for (int i = 0; i < n; ++i) {
    Row row;
    for (int c = 0; c < columns; ++c) row.emplace_back(PQgetvalue(r.get(), i, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

void PostgresStore::Migrate() {
  // One server migrates at a time; the others wait on the lock and then find nothing to do.
  Exec("SELECT pg_advisory_lock(7305)");
  try {
    Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY)");
    const auto rows = Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
    const std::int64_t current = rows.empty() ? 0 : Int(rows[0][0]);
    for (const Migration& m : Migrations()) {
      // With version 2 recorded, 1 and 2 are skipped and 3 runs. Versions must be listed in
      // ascending order, since only the highest recorded one is compared.
      if (m.version <= current) continue;
      // The version row commits together with the migration's statements, so a refused statement
      // leaves neither behind.
      Exec("BEGIN");
      for (const std::string& sql : m.statements) Exec(sql.c_str());
      Query("INSERT INTO schema_migrations (version) VALUES (?)", {std::to_string(m.version)});
      Exec("COMMIT");
    }
  } catch (const StatementRefused& e) {
    // The rollback goes first because an aborted transaction refuses further statements, the
    // unlock among them. The lock belongs to the session, so the rollback alone would not release
    // it.
    Discard(PQexec(conn_, "ROLLBACK"));
    Discard(PQexec(conn_, "SELECT pg_advisory_unlock(7305)"));
    throw StoreUnavailable("PostgreSQL: the schema could not be brought up to date (" + e.sqlState + ")");
  }
  Exec("SELECT pg_advisory_unlock(7305)");
}

// Wraps one public call. The mutex is not recursive, so work may use Query, Transaction and the
// private helpers but must not call another public method. The return type is deduced, so this
// definition has to stand above its callers.
template <class F>
auto PostgresStore::Guarded(F&& work) {
  std::lock_guard lock(mutex_);
  try {
    Connect();
    return work();
  } catch (const StatementRefused& e) {
    throw StoreUnavailable("PostgreSQL refused a statement (" + e.sqlState + ")");
  } catch (const StoreUnavailable&) {
    // Connect() makes a new connection with the next request.
    if (conn_ && PQstatus(conn_) != CONNECTION_OK) {
      PQfinish(conn_);
      conn_ = nullptr;
    }
    throw;
  }
}

// Work may run up to 21 times, so it must have no effect outside the database that a repeat would
// spoil. It runs under Guarded's lock.
template <class F>
auto PostgresStore::Transaction(F&& work) {
  // Serialization failures and deadlocks are PostgreSQL saying "again": a few tries settle any
  // race between two servers.
  for (int attempt = 0;; ++attempt) {
    Exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
    try {
      auto result = work();
      // Under SERIALIZABLE the COMMIT itself can be refused with 40001, so it must stay inside the
      // try to be retried.
      Exec("COMMIT");
      return result;
    } catch (const StatementRefused& e) {
      Discard(PQexec(conn_, "ROLLBACK"));
      // 40001 is a serialization failure, 40P01 a deadlock and 23505 a unique violation. The last
      // is retried only for bests and score_counts, where another server inserted the row first
      // and the next attempt will find it. On another table, such as runs, it is a true duplicate
      // and goes to the caller.
      if ((e.sqlState == "40001" || e.sqlState == "40P01" ||
           (e.sqlState == "23505" && e.constraint.rfind("bests", 0) == 0) ||
           (e.sqlState == "23505" && e.constraint.rfind("score_counts", 0) == 0)) &&
          attempt < 20)
        continue;
      throw;
    } catch (...) {
      // An exception from elsewhere, such as answerFor, must not leave the transaction open for
      // the next request.
      if (conn_ && PQstatus(conn_) == CONNECTION_OK) Discard(PQexec(conn_, "ROLLBACK"));
      throw;
    }
  }
}

void PostgresStore::AddPlayer(const PlayerRow& player, std::int64_t now) {
  Guarded([&] {
    Query("INSERT INTO players (id, name, secret_hash, created) VALUES (?, ?, ?, ?)",
          {player.id, player.name, player.secretHash, std::to_string(now)});
  });
}

std::optional<PlayerRow> PostgresStore::FindPlayer(const std::string& id) {
  return Guarded([&]() -> std::optional<PlayerRow> {
    const auto rows = Query("SELECT id, name, secret_hash FROM players WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return PlayerRow{rows[0][0], rows[0][1], rows[0][2]};
  });
}

std::optional<std::string> PostgresStore::RunAnswer(const std::string& id) {
  return Guarded([&]() -> std::optional<std::string> {
    const auto rows = Query("SELECT answer FROM runs WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  });
}

std::optional<std::string> PostgresStore::RunRecordText(const std::string& id) {
  return Guarded([&]() -> std::optional<std::string> {
    const auto rows = Query("SELECT record FROM runs WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  });
}

// The rank is 1 plus the players ahead: those with a lower key, and those with the same key who
// got there earlier or, at the same time, have the smaller id. With 3 better and 1 earlier tie, it
// is 5.
std::int64_t PostgresStore::RankOf(const BoardKey& board, std::int64_t rankKey, std::int64_t at,
                                   const std::string& player) {
  const auto better = Query(
      "SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE board = ? AND period = ? AND rank_key < ?",
      {board.board, board.period, std::to_string(rankKey)});
  const auto tied = Query(
      "SELECT COUNT(*) FROM bests WHERE board = ? AND period = ? AND rank_key = ? AND (at, player) < (?, ?)",
      {board.board, board.period, std::to_string(rankKey), std::to_string(at), player});
  return Int(better[0][0]) + Int(tied[0][0]) + 1;
}

void PostgresStore::EnterOnBoard(const BoardKey& board, const NewRun& run) {
  // Negated so that ascending order puts the best first: 500 is stored as -500, ahead of -450.
  const std::int64_t key = -run.score;
  const auto old = Query("SELECT rank_key FROM bests WHERE board = ? AND period = ? AND player = ?",
                         {board.board, board.period, run.player});
  // An equal score keeps the old entry with its earlier time. With -500 stored, a run of 450 gives
  // -450 and changes nothing.
  if (!old.empty() && Int(old[0][0]) <= key) return;
  if (!old.empty()) {
    // The player leaves the old score's count here and joins the new one in the last statement. A
    // count may fall to 0 and stay, adding nothing to RankOf's sum.
    Query("UPDATE score_counts SET players = players - 1 WHERE board = ? AND period = ? AND rank_key = ?",
          {board.board, board.period, old[0][0]});
    Query("UPDATE bests SET rank_key = ?, at = ?, run = ? WHERE board = ? AND period = ? AND player = ?",
          {std::to_string(key), std::to_string(run.submitted), run.id, board.board, board.period, run.player});
  } else {
    Query("INSERT INTO bests (board, period, player, rank_key, at, run) VALUES (?, ?, ?, ?, ?, ?)",
          {board.board, board.period, run.player, std::to_string(key), std::to_string(run.submitted), run.id});
  }
  Query(
      "INSERT INTO score_counts (board, period, rank_key, players) VALUES (?, ?, ?, 1)"
      " ON CONFLICT (board, period, rank_key) DO UPDATE SET players = score_counts.players + 1",
      {board.board, board.period, std::to_string(key)});
}

// Board entries and the run with its answer commit together or not at all. Each attempt that gets
// as far calls answerFor again, with the mutex held, so it must be repeatable and must not call
// this store.
AddedRun PostgresStore::AddRun(const NewRun& run, const std::function<std::string(std::int64_t)>& answerFor) {
  return Guarded([&]() -> AddedRun {
    try {
      return Transaction([&] {
        for (const BoardKey& board : run.boards) EnterOnBoard(board, run);
        std::int64_t rank = 0;
        if (!run.boards.empty()) {
          // This reads the player's best, perhaps from an earlier run, so the rank is that of the
          // best and not of this score.
          const auto mine = Query("SELECT rank_key, at FROM bests WHERE board = ? AND period = ? AND player = ?",
                                  {run.boards[0].board, run.boards[0].period, run.player});
          if (!mine.empty()) rank = RankOf(run.boards[0], Int(mine[0][0]), Int(mine[0][1]), run.player);
        }
        const std::string answer = answerFor(rank);
        // A duplicate run is refused here, and the rollback also undoes the board entries made
        // above.
        Query(
            "INSERT INTO runs (id, player, ticket, seed, score, coins, frames, kind, submitted, record, answer)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {run.id, run.player, run.ticket, std::to_string(run.seed), std::to_string(run.score),
             std::to_string(run.coins), std::to_string(run.frames), run.kind, std::to_string(run.submitted), run.record,
             answer});
        return AddedRun{AddedRun::Outcome::Added, answer};
      });
    } catch (const StatementRefused& e) {
      if (e.sqlState != "23505") throw;
    }
    // The transaction is already rolled back, so this query can run. If the id exists, the run was
    // sent before and gets its stored answer; otherwise the violation is put down to the ticket.
    const auto rows = Query("SELECT answer FROM runs WHERE id = ?", {run.id});
    if (!rows.empty()) return {AddedRun::Outcome::AlreadyThere, rows[0][0]};
    return {AddedRun::Outcome::TicketUsed, {}};
  });
}

std::vector<BoardEntry> PostgresStore::Top(const BoardKey& board, int limit) {
  return Guarded([&] {
    std::vector<BoardEntry> entries;
    const auto rows = Query(
        "SELECT b.player, p.name, -b.rank_key, b.run FROM bests b JOIN players p ON p.id = b.player"
        " WHERE b.board = ? AND b.period = ? ORDER BY b.rank_key, b.at, b.player LIMIT ?",
        {board.board, board.period, std::to_string(limit)});
    entries.reserve(rows.size());
    // The size is read before the entry goes in, so ranks run 1, 2, 3. The ORDER BY must match
    // RankOf's order.
    for (const Row& r : rows)
      entries.push_back({static_cast<std::int64_t>(entries.size()) + 1, r[0], r[1], Int(r[2]), r[3]});
    return entries;
  });
}

std::vector<BoardEntry> PostgresStore::Around(const BoardKey& board, const std::string& player, int radius) {
  return Guarded([&] {
    std::vector<BoardEntry> entries;
    const auto mine = Query("SELECT rank_key, at FROM bests WHERE board = ? AND period = ? AND player = ?",
                            {board.board, board.period, player});
    if (mine.empty()) return entries;
    const std::int64_t key = Int(mine[0][0]), at = Int(mine[0][1]);
    const std::int64_t rank = RankOf(board, key, at, player);
    const auto above = Query(
        "SELECT b.player, p.name, -b.rank_key, b.run FROM bests b JOIN players p ON p.id = b.player"
        " WHERE b.board = ? AND b.period = ? AND (b.rank_key, b.at, b.player) < (?, ?, ?)"
        " ORDER BY b.rank_key DESC, b.at DESC, b.player DESC LIMIT ?",
        {board.board, board.period, std::to_string(key), std::to_string(at), player, std::to_string(radius)});
    // The rows come nearest first, so that LIMIT keeps the closest ones; walking backwards puts
    // the best first. With rank 10 and two rows, i = 1 gives 8 and i = 0 gives 9.
    for (std::size_t i = above.size(); i-- > 0;)
      entries.push_back(
          {rank - static_cast<std::int64_t>(i) - 1, above[i][0], above[i][1], Int(above[i][2]), above[i][3]});
    // The >= takes in the player's own row, hence radius + 1 and a count that starts at rank.
    const auto below = Query(
        "SELECT b.player, p.name, -b.rank_key, b.run FROM bests b JOIN players p ON p.id = b.player"
        " WHERE b.board = ? AND b.period = ? AND (b.rank_key, b.at, b.player) >= (?, ?, ?)"
        " ORDER BY b.rank_key, b.at, b.player LIMIT ?",
        {board.board, board.period, std::to_string(key), std::to_string(at), player, std::to_string(radius + 1)});
    std::int64_t next = rank;
    for (const Row& r : below) entries.push_back({next++, r[0], r[1], Int(r[2]), r[3]});
    return entries;
  });
}

void PostgresStore::AddAchievements(const std::string& player, const std::vector<std::string>& ids, std::int64_t now) {
  Guarded([&] {
    Transaction([&] {
      for (const std::string& id : ids)
        Query("INSERT INTO achievements (player, id, reported) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
              {player, id, std::to_string(now)});
      // Transaction keeps the result in a variable, so work cannot return void.
      return 0;
    });
  });
}

std::vector<std::string> PostgresStore::Achievements(const std::string& player) {
  return Guarded([&] {
    std::vector<std::string> ids;
    for (const Row& r : Query("SELECT id FROM achievements WHERE player = ? ORDER BY id", {player}))
      ids.push_back(r[0]);
    return ids;
  });
}

bool PostgresStore::Healthy() {
  try {
    // Guarded reconnects first, so a health check can itself bring the store back.
    return Guarded([&] { return !Query("SELECT 1", {}).empty(); });
  } catch (const StoreUnavailable&) {
    return false;
  }
}

}  // namespace lw::server
