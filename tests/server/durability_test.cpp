// Nothing acknowledged is lost and nothing counts twice: the server killed with SIGKILL in the
// middle of a burst of submissions, started again on the same database, has every run it had
// answered 201 on its board, once; a PostgreSQL that goes away gives 503 and a log line, and
// the server answers again by itself when it is back; two servers on one PostgreSQL database
// serve one board.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "server/server_fixture.h"

namespace lw::testing {
namespace {

// Compares what clients were told over HTTP with what a later request, or another server, finds.
// The fixture prepares only a folder, a database and arguments; its test starts the server itself,
// so that it can kill it and start it again on the same data. The PostgreSQL tests do without the
// fixture: one stops and starts the cluster under a running server, the other puts two servers on
// one database. Where boards are checked, players are named p0, p1 and so on, which leads from an
// entry back to the index of its run.
class Durability : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    database_ = DatabaseFor(GetParam(), folder_.path());
    if (database_.empty()) GTEST_SKIP() << PostgresCluster::WhyNone();
  }
  // All requests come from one address, so the hourly bounds are set well above what the test
  // sends: 48 players and at most 96 runs, counting the second round.
  std::vector<std::string> Args() const {
    return {"--data-dir",
            folder_.path().string(),
            "--database",
            database_,
            "--workers",
            "2",
            "--queue",
            "256",
            "--players-per-address-hour",
            "1000",
            "--runs-per-address-hour",
            "1000"};
  }
  TempFolder folder_;
  std::string database_;
};

TEST_P(Durability, EveryRunAcknowledgedBeforeASigkillIsOnTheBoardOnce) {
  // Each run gets a player of its own, because a board shows a player once, with the best run. All
  // 48 also fit into one answer with limit=100.
  constexpr int kRuns = 48;
  const auto records = PlayRecords(kRuns, 77, {}, 12);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kRuns));
  auto server = std::make_unique<ServerProcess>(Args());
  std::vector<Player> players;
  {
    Http http(server->port());
    for (int i = 0; i < kRuns; ++i) players.push_back(NewPlayer(http, "p" + std::to_string(i)));
  }

  std::mutex mutex;
  std::map<int, std::string> acknowledged;  // run index -> run id
  std::atomic<int> next{0};
  std::vector<std::thread> senders;
  // Copied before the threads start, so that they never touch the server object while this thread
  // stops it.
  const int port = server->port();
  for (int t = 0; t < 8; ++t) {
    senders.emplace_back([&] {
      Http http(port);
      // The atomic counter gives each index to exactly one thread. After the kill the posts no
      // longer bring a 201, so the threads run through the remaining indices and end, which lets
      // the joins return.
      for (int i; (i = next++) < kRuns;) {
        const Reply r = http.Post("/v1/runs", WriteRunRecord(records[i]), players[i].secret);
        // Only an answer that arrived counts. A run may be stored although its answer was lost in
        // the kill, so the checks go from this map to the board and not the other way.
        if (r.status == 201) {
          std::lock_guard lock(mutex);
          acknowledged[i] = r.body["run"];
        }
      }
    });
  }
  // Killed while the burst is under way.
  for (int waited = 0; waited < 2000; ++waited) {
    {
      std::lock_guard lock(mutex);
      // Stops waiting at 12 answers, or after 2000 rounds of 2 ms, about 4 seconds. The lock ends
      // with the inner block, so the senders are not held up during the sleep.
      if (acknowledged.size() >= kRuns / 4) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. Once the
  // joins are done the map is read without the lock.
  server->Stop(SIGKILL);
  for (auto& t : senders) t.join();
  ASSERT_GT(acknowledged.size(), 0u);
  std::printf("acknowledged before the kill: %zu of %d runs\n", acknowledged.size(), kRuns);

  server->Start();
  // The port is asked for again, as the restarted process need not have the one from before.
  Http http(server->port());
  for (const auto& [i, run] : acknowledged) {
    const Reply stored = http.Get("/v1/runs/" + run);
    EXPECT_EQ(stored.status, 200) << "acknowledged run " << i << " was lost";
  }
  const Reply board = http.Get("/v1/boards/offline?limit=100");
  std::set<std::string> names;
  for (const json& e : board.body["entries"]) EXPECT_TRUE(names.insert(e["name"]).second) << "twice: " << e;
  for (const auto& [i, run] : acknowledged) EXPECT_TRUE(names.count("p" + std::to_string(i))) << "not ranked: " << i;

  // Everything sent again: what was stored answers as before, the rest is added; each once.
  for (int i = 0; i < kRuns; ++i) {
    const Reply r = http.Post("/v1/runs", WriteRunRecord(records[i]), players[i].secret);
    ASSERT_EQ(r.status, 201) << r.raw;
    if (acknowledged.count(i)) {
      EXPECT_EQ(r.body["run"], acknowledged[i]);
    }
  }
  const Reply all = http.Get("/v1/boards/offline?limit=100");
  // With 12 runs answered, 3 stored but unanswered and 33 new, the total must be 48; a resend
  // counted as new would push it higher.
  EXPECT_EQ(all.body["entries"].size(), static_cast<std::size_t>(kRuns));
}

INSTANTIATE_TEST_SUITE_P(Engines, Durability, ::testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

TEST(PostgresOutage, RequestsGet503AndTheServerRecoversByItself) {
  PostgresCluster* cluster = PostgresCluster::Get();
  if (!cluster) GTEST_SKIP() << PostgresCluster::WhyNone();
  TempFolder folder;
  ServerProcess server({"--data-dir", folder.path().string(), "--database", cluster->NewDatabase()});
  Http http(server.port());
  const Player p = NewPlayer(http);
  ASSERT_EQ(http.Get("/healthz").status, 200);

  // The cluster is shared with other tests, so the checks until StartServer are EXPECTs: a failing
  // ASSERT would return and leave it stopped for them.
  ASSERT_TRUE(cluster->StopServer());
  const Reply health = http.Get("/healthz");
  EXPECT_EQ(health.status, 503);
  const Reply ticket = http.Post("/v1/tickets", "{}", p.secret);
  EXPECT_EQ(ticket.status, 503) << ticket.raw;
  EXPECT_FALSE(ticket.Header("Retry-After").empty());
  EXPECT_EQ(http.Get("/v1/boards/all-time").status, 503);
  EXPECT_EQ(http.Post("/v1/players", "{}").status, 503);
  EXPECT_NE(server.log().find("the database is unavailable"), std::string::npos) << server.log();

  ASSERT_TRUE(cluster->StartServer());
  int status = 0;
  // Asks up to 100 times with 100 ms between, so recovery has about 10 seconds. The server is not
  // restarted, so it has to reconnect on its own.
  for (int i = 0; i < 100 && status != 200; ++i) {
    status = http.Get("/healthz").status;
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(status, 200);
  EXPECT_EQ(http.Post("/v1/tickets", "{}", p.secret).status, 201) << "the player made before the outage is there";
  EXPECT_NE(server.log().find("the database answers again"), std::string::npos) << server.log();
}

TEST(TwoServers, OnOnePostgresDatabaseServeTheSameBoard) {
  PostgresCluster* cluster = PostgresCluster::Get();
  if (!cluster) GTEST_SKIP() << PostgresCluster::WhyNone();
  TempFolder folder;
  const std::string database = cluster->NewDatabase();
  const std::string key = (folder.path() / "shared.key").string();
  // The data folders differ, so the database and the ticket key file are all the two servers
  // share. Without a common key, one would refuse tickets signed by the other.
  ServerProcess a({"--data-dir", (folder.path() / "a").string(), "--database", database, "--ticket-key-file", key});
  ServerProcess b({"--data-dir", (folder.path() / "b").string(), "--database", database, "--ticket-key-file", key});
  Http ha(a.port()), hb(b.port());

  constexpr int kPlayers = 12;
  std::vector<Player> players;
  std::vector<json> tickets;
  for (int i = 0; i < kPlayers; ++i) {
    // Made on one server, tickets from the other: both know each other's players and tickets.
    players.push_back(NewPlayer(i % 2 ? ha : hb, "p" + std::to_string(i)));
    // For odd i the player is made on a and the ticket comes from b; for even i it is the other
    // way round.
    tickets.push_back((i % 2 ? hb : ha).Post("/v1/tickets", "{}", players.back().secret).body);
  }
  std::vector<RunRecord> records;
  for (int i = 0; i < kPlayers; ++i) {
    const auto r = PlayRecords(1, 200 + static_cast<std::uint32_t>(i), {tickets[i]}, 8 + 2 * i);
    ASSERT_EQ(r.size(), 1u);
    records.push_back(r[0]);
  }
  // Sent through both at once, each run twice (once to each server): ranked once.
  std::vector<std::thread> senders;
  std::atomic<int> accepted{0};
  for (int s = 0; s < 2; ++s) {
    // s is captured by value because the loop changes it while the thread may still be starting;
    // the rest is by reference and outlives the threads, which are joined below.
    senders.emplace_back([&, s] {
      Http http(s == 0 ? a.port() : b.port());
      for (int i = 0; i < kPlayers; ++i) {
        // The senders go through the runs in opposite directions, 0 to 11 and 11 to 0, so that
        // each server should get some runs first and others as resends, with the two meeting
        // around the middle.
        const int at = s == 0 ? i : kPlayers - 1 - i;
        if (http.Post("/v1/runs", WriteRunRecord(records[at]), players[at].secret).status == 201) ++accepted;
      }
    });
  }
  for (auto& t : senders) t.join();
  EXPECT_EQ(accepted.load(), 2 * kPlayers) << "a resend through the other server is answered, not refused";
  const Reply fromA = ha.Get("/v1/boards/all-time?limit=100");
  const Reply fromB = hb.Get("/v1/boards/all-time?limit=100");
  ASSERT_EQ(fromA.status, 200);
  EXPECT_EQ(fromA.body["entries"].size(), static_cast<std::size_t>(kPlayers));
  // Nothing is sent after the joins, so both servers read the same settled state and their whole
  // answers, order and ranks included, must match.
  EXPECT_EQ(fromA.body, fromB.body);
  for (int i = 0; i < kPlayers; ++i) {
    const Reply aroundA = ha.Get("/v1/boards/all-time?limit=4&around=me", players[i].secret);
    const Reply aroundB = hb.Get("/v1/boards/all-time?limit=4&around=me", players[i].secret);
    EXPECT_EQ(aroundA.body, aroundB.body);
  }
}

}  // namespace
}  // namespace lw::testing
