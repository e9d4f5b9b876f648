// The boards' two reads as a board grows: the top 100, and a player's own rank with the ten
// around it, on boards of 10^4, 10^5 and 10^6 players, through the server's own stores. SQLite
// always; PostgreSQL when LANEWISE_BENCH_POSTGRES names a database (scripts/server-figures.sh).
// The boards are laid straight into the tables (a score per player spread over 0..3030, as the
// bot's runs spread), with the counts of each score the server keeps beside them.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace {

using lw::server::BoardKey;
using lw::server::Store;

// Both the SQL in Lay and the BoardKey of each benchmark take the name from here, so writer and
// reader agree: 10,000 players give "bench-10000".
std::string BoardName(long players) { return "bench-" + std::to_string(players); }

// A failure ends the process, so callers need no error path and a transaction still open is never
// committed.
void SqliteExec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "boards_bench: %s\n", error ? error : "SQLite failed");
    std::exit(1);
  }
}

// Ends the process unless the statement succeeded, with or without rows. A connection that failed
// in Lay shows up here at its first BEGIN: PQexec returns null, which PQresultStatus reads as a
// fatal error.
void PostgresExec(PGconn* conn, const std::string& sql) {
  PGresult* r = PQexec(conn, sql.c_str());
  if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "boards_bench: %s\n", PQerrorMessage(conn));
    std::exit(1);
  }
  PQclear(r);
}

// The board of `players` players, laid once per engine.
struct Engine {
  std::string name;
  std::unique_ptr<Store> store;
  // Boards laid by this process, by player count. The library calls a benchmark function several
  // times per size, and only the first call may insert rows.
  std::map<long, bool> laid;
  std::string sqlitePath;
  std::string postgresUrl;

  // Creates no tables, so the engine's store is constructed before this runs. An empty sqlitePath
  // selects PostgreSQL.
  void Lay(long players) {
    if (laid[players]) return;
    laid[players] = true;
    const std::string board = BoardName(players);
    const std::string n = std::to_string(players);
    if (!sqlitePath.empty()) {
      sqlite3* db = nullptr;
      sqlite3_open(sqlitePath.c_str(), &db);
      SqliteExec(db, "BEGIN");
      // Boards share the players p00000001 and up, so ids that another board already brought in
      // are skipped.
      SqliteExec(
          db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                  ") INSERT OR IGNORE INTO players SELECT printf('p%08d', i), printf('player %d', i), 'x', 0 FROM n");
      // The multiplier scatters scores over the ids: player 1 gets 35761 / 33 = 1083, player 2
      // gets 71522 / 33 = 2167. The key is the score negated, so ascending order puts the best
      // first. At 100,000 players each remainder occurs once, so 33 players tie on every score
      // below 3030 and 10 on 3030 itself.
      SqliteExec(db,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                     ") INSERT INTO bests SELECT '" + board +
                     "', '', printf('p%08d', i), -(((i * 2654435761) % 100000) / 33), i, printf('%032d', i) FROM n");
      // Counts the rows just inserted, so it must come after them; it adds at most 3031 rows, one
      // per score.
      SqliteExec(db, "INSERT INTO score_counts SELECT board, period, rank_key, COUNT(*) FROM bests WHERE board = '" +
                         board + "' GROUP BY board, period, rank_key");
      SqliteExec(db, "COMMIT");
      SqliteExec(db, "ANALYZE");
      sqlite3_close(db);
    } else {
      PGconn* conn = PQconnectdb(postgresUrl.c_str());
      PostgresExec(conn, "BEGIN");
      PostgresExec(conn,
                   "INSERT INTO players SELECT 'p' || lpad(i::text, 8, '0'), 'player ' || i, 'x', 0"
                   " FROM generate_series(1, " +
                       n + ") i ON CONFLICT DO NOTHING");
      // The same arithmetic as for SQLite, so both engines hold equal scores. At a million players
      // the product reaches about 2.65 * 10^15, which needs 64 bits.
      PostgresExec(conn, "INSERT INTO bests SELECT '" + board +
                             "', '', 'p' || lpad(i::text, 8, '0'), -(((i::bigint * 2654435761) % 100000) / 33), i,"
                             " lpad(i::text, 32, '0') FROM generate_series(1, " +
                             n + ") i");
      PostgresExec(
          conn, "INSERT INTO score_counts SELECT board, period, rank_key, COUNT(*) FROM bests WHERE board = '" + board +
                    "' GROUP BY board, period, rank_key");
      PostgresExec(conn, "COMMIT");
      PostgresExec(conn, "ANALYZE");
      PQfinish(conn);
    }
  }
};

Engine& Sqlite() {
  static Engine engine = [] {
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() / ("lanewise-boards-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    Engine e;
    e.name = "SQLite";
    e.sqlitePath = (folder / "boards.db").string();
    e.store = std::make_unique<lw::server::SqliteStore>(e.sqlitePath);
    return e;
  }();
  return engine;
}

Engine* Postgres() {
  static std::unique_ptr<Engine> engine = []() -> std::unique_ptr<Engine> {
    // Read once: the engine, or null when the variable is unset or empty, is kept for later calls.
    const char* url = std::getenv("LANEWISE_BENCH_POSTGRES");
    if (!url || !*url) return nullptr;
    auto e = std::make_unique<Engine>();
    e->name = "PostgreSQL";
    e->postgresUrl = url;
    e->store = std::make_unique<lw::server::PostgresStore>(url);
    return e;
  }();
  return engine.get();
}

void Top100(benchmark::State& state, Engine* engine) {
  const long players = state.range(0);
  // Laying happens before the loop, so its time is not measured.
  engine->Lay(players);
  const BoardKey board{BoardName(players), ""};
  for (auto _ : state) benchmark::DoNotOptimize(engine->store->Top(board, 100));
}

void AroundMe(benchmark::State& state, Engine* engine) {
  const long players = state.range(0);
  engine->Lay(players);
  const BoardKey board{BoardName(players), ""};
  // A fixed seed makes every call, on either engine, ask for the same sequence of players.
  std::mt19937 pick(7);
  char id[32];
  for (auto _ : state) {
    // A player anywhere on the board, not one whose rows stay in the cache.
    std::snprintf(id, sizeof id, "p%08ld", 1 + static_cast<long>(pick() % static_cast<unsigned long>(players)));
    benchmark::DoNotOptimize(engine->store->Around(board, id, 5));
  }
}

// Registration happens while this constant is initialised, before main. The engine pointers stay
// valid because they point into function-local statics, not into the vector.
const bool kRegistered = [] {
  std::vector<Engine*> engines{&Sqlite()};
  if (Engine* pg = Postgres()) engines.push_back(pg);
  for (Engine* e : engines) {
    benchmark::RegisterBenchmark(("BM_Top100/" + e->name).c_str(), Top100, e)
        ->Arg(10'000)
        ->Arg(100'000)
        ->Arg(1'000'000)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("BM_AroundMe/" + e->name).c_str(), AroundMe, e)
        ->Arg(10'000)
        ->Arg(100'000)
        ->Arg(1'000'000)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  return true;
}();

}  // namespace
