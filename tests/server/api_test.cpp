// The games server's API, on the real lanewise-server over loopback, the same on SQLite and on a
// real PostgreSQL cluster: players with cleaned names, tickets, runs played again before they
// rank, resends that count once, the boards with their top and the players around one, the
// union of achievements, the day's road, a stored run's record, health and metrics.
#include <gtest/gtest.h>

#include <set>

#include "record/day_road.h"
#include "server/server_fixture.h"

namespace lw::testing {
namespace {

// Runs each test once per Engine value against a server process started just for it, so the exact
// ranks, entry counts and metric values below hold only while nothing else writes to its database.
// A test makes players over HTTP, gets tickets, lets PlayRecords play runs in the test process,
// posts the records through Submit and reads the boards back. How a run was played decides where
// it shows: on a ticket it is on all-time and week, on the day's seed without a ticket on today,
// and on another seed without a ticket on offline.
class ServerApi : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    database_ = DatabaseFor(GetParam(), folder_.path());
    // GTEST_SKIP returns from SetUp, so server_ and http_ stay null; gtest then leaves out the
    // test body, which is why the tests use both without a check.
    if (database_.empty()) GTEST_SKIP() << PostgresCluster::WhyNone();
    server_ = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--data-dir", folder_.path().string(), "--database", database_, "--workers", "2"});
    http_ = std::make_unique<Http>(server_->port());
  }

  Reply Submit(const RunRecord& record, const Player& player) {
    return http_->Post("/v1/runs", WriteRunRecord(record), player.secret);
  }
  // The check is an EXPECT because gtest's ASSERT macros return without a value and so do not
  // compile here. After a refusal the caller still gets the body, with the failure already
  // recorded.
  json Ticket(const Player& player) {
    const Reply r = http_->Post("/v1/tickets", "{}", player.secret);
    EXPECT_EQ(r.status, 201) << r.raw;
    return r.body;
  }

  // Members are destroyed in reverse order, so the client goes first, then the server, and the
  // folder with the server's data last.
  TempFolder folder_;
  std::string database_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<Http> http_;
};

TEST_P(ServerApi, APlayersNameIsCleanedAndItsSecretOpensOnlyItsOwnDoor) {
  struct Case {
    std::string sent;
    std::string shown;
  };
  // Control characters are dropped, not turned into blanks, while inner runs of blanks shrink to
  // one. Markup loses only its angle brackets, and a name with nothing left becomes "Player". The
  // literal with \x01 is split in two because a hex escape takes every hex digit after it and
  // would swallow the "be" of "bell".
  const std::vector<Case> cases{
      {"Ada", "Ada"},
      {"  <script>alert(1)</script>  ", "scriptalert(1)/script"},
      {"tab\there\nand\x01"
       "bell",
       "tabhereandbell"},
      {"right\u202Eto left", "rightto left"},
      {"", "Player"},
      {"   ", "Player"},
      {std::string(100, 'x'), std::string(24, 'x')},
      {"Zoë  and   Zoé", "Zoë and Zoé"},
  };
  for (const Case& c : cases) {
    const Reply r = http_->Post("/v1/players", json{{"name", c.sent}}.dump());
    ASSERT_EQ(r.status, 201) << r.raw;
    EXPECT_EQ(r.body["name"], c.shown) << c.sent;
    EXPECT_GE(r.body["secret"].get<std::string>().size(), 40u);
  }
  const Player a = NewPlayer(*http_);
  EXPECT_EQ(http_->Post("/v1/tickets", "{}", a.secret).status, 201);
  std::string wrong = a.secret;
  // Swaps the last character for one that surely differs: '0' becomes '1', anything else becomes
  // '0'. The length stays the same, so only the content can be the reason for the 401.
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  for (const std::string& secret : {wrong, a.id, a.id + ".", std::string("nobody.secret")}) {
    const Reply r = http_->Post("/v1/tickets", "{}", secret);
    EXPECT_EQ(r.status, 401) << secret;
    EXPECT_TRUE(r.body.contains("error"));
  }
  EXPECT_EQ(http_->Post("/v1/tickets", "{}").status, 401) << "no secret at all";
  EXPECT_EQ(http_->Post("/v1/players", "[1,2]").status, 400);
  // The bytes FF and FE occur nowhere in UTF-8 and C0 AF is an overlong slash; the JSON around
  // them is well formed, so the encoding is all there is to refuse.
  EXPECT_EQ(http_->Post("/v1/players", "{\"name\": \"\xff\xfe broken \xc0\xaf\"}").status, 400) << "not UTF-8";
  EXPECT_EQ(http_->Post("/v1/players", R"({"name": 7})").status, 400);
}

TEST_P(ServerApi, ARankedRunIsPlayedAgainRankedOnceAndWatchable) {
  const Player a = NewPlayer(*http_, "Ada"), b = NewPlayer(*http_, "Bo");
  const auto ra = PlayRecords(1, 1, {Ticket(a)}, 40);
  const auto rb = PlayRecords(1, 2, {Ticket(b)}, 25);
  ASSERT_EQ(ra.size(), 1u);
  ASSERT_EQ(rb.size(), 1u);
  const Reply first = Submit(ra[0], a);
  ASSERT_EQ(first.status, 201) << first.raw;
  EXPECT_EQ(first.body["score"], ra[0].end.score);
  EXPECT_EQ(first.body["board"], "all-time");
  EXPECT_EQ(first.body["rank"], 1);
  // A resend is answered as the first send was, and counts once.
  const Reply again = Submit(ra[0], a);
  EXPECT_EQ(again.status, 201);
  // The whole body is compared, run id and rank included. Bo's run is sent only after this, so
  // nothing could have moved the rank in between.
  EXPECT_EQ(again.body, first.body);
  const Reply second = Submit(rb[0], b);
  ASSERT_EQ(second.status, 201) << second.raw;
  // The order is taken from the scores really played, not from the caps of 40 and 25. On a tie Ada
  // is expected to stay ahead, as her run came first: 30 against 30 gives Bo rank 2.
  const bool aAhead = ra[0].end.score >= rb[0].end.score;
  EXPECT_EQ(second.body["rank"], aAhead ? 2 : 1);

  for (const char* board : {"/v1/boards/all-time", "/v1/boards/week"}) {
    const Reply top = http_->Get(board);
    ASSERT_EQ(top.status, 200) << top.raw;
    ASSERT_EQ(top.body["entries"].size(), 2u) << top.raw;
    EXPECT_EQ(top.body["entries"][0]["name"], aAhead ? "Ada" : "Bo");
    EXPECT_EQ(top.body["entries"][0]["rank"], 1);
    EXPECT_EQ(top.body["entries"][1]["rank"], 2);
    EXPECT_GE(top.body["entries"][0]["score"].get<int>(), top.body["entries"][1]["score"].get<int>());
  }
  // A run on a ticket must stay off the other two boards, even though it was played today.
  EXPECT_EQ(http_->Get("/v1/boards/offline").body["entries"].size(), 0u);
  EXPECT_EQ(http_->Get("/v1/boards/today").body["entries"].size(), 0u);

  // The stored record plays again to what was ranked.
  const Reply watched = http_->Get("/v1/runs/" + first.body["run"].get<std::string>());
  ASSERT_EQ(watched.status, 200);
  const RunRecordParse parsed = ParseRunRecord(watched.raw);
  ASSERT_TRUE(parsed.record) << parsed.error;
  // Takes the record through the server and ParseRunRecord and compares its whole end state, not
  // just the score.
  EXPECT_EQ(parsed.record->end, ra[0].end);
  EXPECT_EQ(http_->Get("/v1/runs/0123456789abcdef0123456789abcdef").status, 404);
  EXPECT_EQ(http_->Get("/v1/runs/../../etc/passwd").status, 404);
}

TEST_P(ServerApi, TheBoardsTopAndTheNeighboursOfAPlayerAgreeWithEachOther) {
  // Eight players, each one offline run of a score of its own (the bot stops at the cap).
  std::vector<Player> players;
  std::vector<RunRecord> records;
  for (int i = 0; i < 8; ++i) {
    players.push_back(NewPlayer(*http_, "p" + std::to_string(i)));
    // The caps rise by 3, from 10 for p0 to 31 for p7, and each run has a seed of its own, 100 to
    // 107, to spread the scores over the board.
    const auto r = PlayRecords(1, 100 + static_cast<std::uint32_t>(i), {}, 10 + 3 * i);
    ASSERT_EQ(r.size(), 1u);
    records.push_back(r[0]);
    ASSERT_EQ(Submit(r[0], players.back()).status, 201);
  }
  const Reply top = http_->Get("/v1/boards/offline?limit=100");
  ASSERT_EQ(top.body["entries"].size(), 8u);
  for (std::size_t i = 1; i < 8; ++i)
    EXPECT_GE(top.body["entries"][i - 1]["score"].get<int>(), top.body["entries"][i]["score"].get<int>());
  EXPECT_EQ(http_->Get("/v1/boards/offline?limit=3").body["entries"].size(), 3u);
  for (std::size_t i = 0; i < 8; ++i) {
    const Reply around = http_->Get("/v1/boards/offline?limit=4&around=me", players[i].secret);
    ASSERT_EQ(around.status, 200) << around.raw;
    const json& me = around.body["me"];
    ASSERT_TRUE(me.is_object()) << around.raw;
    const auto rank = me["rank"].get<std::size_t>();
    // Ranks count from 1 and entries from 0, so a player of rank 3 must be entries[2]. The name
    // ties the rank back to the player whose secret was sent.
    EXPECT_EQ(top.body["entries"][rank - 1]["name"], "p" + std::to_string(i));
    // Each neighbour is where the top says it is.
    for (const json& e : around.body["entries"]) EXPECT_EQ(top.body["entries"][e["rank"].get<std::size_t>() - 1], e);
    // The bounds fit a limit of 4 read as up to two neighbours on each side plus the player: 5
    // entries in the middle, 4 for the second place, 3 for the first or last.
    EXPECT_LE(around.body["entries"].size(), 5u);
    EXPECT_GE(around.body["entries"].size(), 3u);
  }
  const Player stranger = NewPlayer(*http_);
  // A known player without a run on the board gets 200 and a null "me"; the 401 further down is
  // for a request that names no player at all.
  const Reply none = http_->Get("/v1/boards/offline?around=me", stranger.secret);
  EXPECT_EQ(none.status, 200);
  EXPECT_TRUE(none.body["me"].is_null());
  EXPECT_EQ(http_->Get("/v1/boards/offline?around=me").status, 401);
  EXPECT_EQ(http_->Get("/v1/boards/yesterday").status, 404);
  // The limit of 100 used above is accepted, so 101 is the first value too high. Values out of
  // range are refused, not clamped.
  for (const char* limit : {"0", "101", "ten", "-5"})
    EXPECT_EQ(http_->Get(std::string("/v1/boards/week?limit=") + limit).status, 400) << limit;
}

TEST_P(ServerApi, TheDaysRoadIsOneSeedForEveryoneAndHasABoardOfItsOwn) {
  const Reply today = http_->Get("/v1/today");
  ASSERT_EQ(today.status, 200);
  const std::string day = UtcDay(static_cast<std::int64_t>(std::time(nullptr)));
  EXPECT_EQ(today.body["day"], day);
  // The seed follows from the text of the day alone, which is how a client can play the day's road
  // without asking the server.
  EXPECT_EQ(today.body["seed"], DayRoadSeed(day));
  const Player a = NewPlayer(*http_);
  // The day's road played without a ticket (as the game does offline) ranks on today's board.
  const auto records = PlayRecords(1, DayRoadSeed(day), {}, 20);
  ASSERT_EQ(records.size(), 1u);
  // Makes sure the record really is on the day's road; on any other seed the board checks below
  // would prove nothing about it.
  ASSERT_EQ(records[0].seed, DayRoadSeed(day));
  const Reply r = Submit(records[0], a);
  ASSERT_EQ(r.status, 201) << r.raw;
  EXPECT_EQ(r.body["board"], "today");
  EXPECT_EQ(http_->Get("/v1/boards/today").body["entries"].size(), 1u);
  EXPECT_EQ(http_->Get("/v1/boards/all-time").body["entries"].size(), 0u);
}

TEST_P(ServerApi, AchievementsAreTheUnionOfEveryDevicesReports) {
  const Player a = NewPlayer(*http_);
  Reply r = http_->Post("/v1/achievements", R"({"achievements": ["Score 100", "Coins 50"]})", a.secret);
  ASSERT_EQ(r.status, 200) << r.raw;
  r = http_->Post("/v1/achievements", R"({"achievements": ["Coins 50", "Runs 10"]})", a.secret);
  // JSON arrays compare in order, so this also expects the names sorted. "Coins 50" was reported
  // twice and is there once: two reports of two names make three.
  EXPECT_EQ(r.body["achievements"], json({"Coins 50", "Runs 10", "Score 100"}));
  EXPECT_EQ(http_->Get("/v1/achievements", a.secret).body["achievements"].size(), 3u);
  // A new player starts with an empty set, so reports are kept per player and not for the whole
  // server.
  EXPECT_EQ(http_->Get("/v1/achievements", NewPlayer(*http_).secret).body["achievements"].size(), 0u);
  EXPECT_EQ(http_->Post("/v1/achievements", R"({"achievements": ["<b>"]})", a.secret).status, 400);
  EXPECT_EQ(http_->Post("/v1/achievements", R"({"achievements": "Score 100"})", a.secret).status, 400);
  EXPECT_EQ(http_->Get("/v1/achievements").status, 401);
}

TEST_P(ServerApi, HealthAndMetricsSayHowTheServerDoes) {
  const Reply health = http_->Get("/healthz");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body["status"], "ok");
  const Player a = NewPlayer(*http_);
  const auto records = PlayRecords(1, 5, {Ticket(a)});
  ASSERT_EQ(Submit(records[0], a).status, 201);
  const Reply metrics = http_->Get("/metrics");
  EXPECT_EQ(metrics.status, 200);
  EXPECT_NE(metrics.Header("Content-Type").find("text/plain"), std::string::npos);
  // The counts can be exact because this server process has had a single run posted to it. The 2
  // workers are the ones SetUp asked for.
  for (const char* line : {"lanewise_http_requests_total{route=\"runs\",status=\"201\"} 1",
                           "lanewise_runs_verified_total{result=\"accepted\"} 1", "lanewise_verify_workers 2",
                           "lanewise_database_up 1", "# TYPE lanewise_verify_queue gauge"})
    EXPECT_NE(metrics.raw.find(line), std::string::npos) << line << "\n" << metrics.raw;
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerApi, ::testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

}  // namespace
}  // namespace lw::testing
