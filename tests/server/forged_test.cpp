// Nothing forged ranks as sent: an edited score, edited steering, another road than the ticket
// gave, another player's ticket, an expired or forged ticket, a ticket played twice, a resend,
// a record of another simulation version, bodies too large or malformed, and too many runs in an
// hour. Each is refused with its reason (or, a resend, answered as the first send), and the
// boards stay as the honest runs made them.
#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace lw::testing {
namespace {

class ForgedRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--data-dir", folder_.path().string(), "--workers", "2", "--runs-per-hour", "40"});
    http_ = std::make_unique<Http>(server_->port());
    a_ = NewPlayer(*http_, "Ada");
    b_ = NewPlayer(*http_, "Bo");
  }
  json Ticket(const Player& player) { return http_->Post("/v1/tickets", "{}", player.secret).body; }
  Reply Submit(const RunRecord& record, const Player& player) {
    return http_->Post("/v1/runs", WriteRunRecord(record), player.secret);
  }
  std::size_t Entries(const char* board) {
    return http_->Get(std::string("/v1/boards/") + board).body["entries"].size();
  }

  TempFolder folder_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<Http> http_;
  Player a_, b_;
};

TEST_F(ForgedRuns, EachForgeryIsRefusedWithItsReasonAndNothingRanks) {
  const std::vector<json> tickets{Ticket(a_), Ticket(a_)};
  const auto honest = PlayRecords(2, 31, tickets, 30);
  ASSERT_EQ(honest.size(), 2u);
  ASSERT_GE(honest[0].steers[0].size(), 2u);

  struct Case {
    const char* what;
    RunRecord record;
    const Player* sender;
    int status;
    const char* says;
  };
  RunRecord score = honest[0];
  score.end.score += 500;
  RunRecord steering = honest[0];
  steering.steers[0].erase(steering.steers[0].begin());
  RunRecord seed = honest[0];
  seed.seed ^= 1;
  RunRecord version = honest[0];
  version.simulation = 1;
  RunRecord forgedTicket = honest[0];
  (*forgedTicket.ticket)["seed"] = honest[0].seed + 1;
  RunRecord otherKey = honest[0];
  (*otherKey.ticket)["signature"] = std::string(64, 'a');
  RunRecord noPlayer = honest[0];
  (*noPlayer.ticket).erase("player");
  const std::vector<Case> cases{
      {"an edited score", score, &a_, 422, "does not play to what it claims"},
      // Without its first slide the left car soon misses: the run ends before the rest of its steering.
      {"edited steering", steering, &a_, 422, "does not play to what it claims|steering after its run ended"},
      {"another road than the ticket's", seed, &a_, 422, "not the one its ticket gave"},
      {"another player's ticket", honest[0], &b_, 403, "issued to another player"},
      {"a ticket edited to another seed", forgedTicket, &a_, 403, "not issued by this server, or was changed"},
      {"a ticket with a made-up signature", otherKey, &a_, 403, "not issued by this server, or was changed"},
      {"a ticket without its player", noPlayer, &a_, 403, "not issued by this server, or was changed"},
      {"a record of simulation version 1", version, &a_, 422, "simulation version 1"},
  };
  for (const Case& c : cases) {
    const Reply r = Submit(c.record, *c.sender);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.raw;
    EXPECT_TRUE(std::regex_search(r.body.value("error", ""), std::regex(c.says))) << c.what << ": " << r.raw;
  }
  EXPECT_EQ(Entries("all-time"), 0u) << "a forgery ranked";
  EXPECT_EQ(Entries("offline"), 0u) << "a forgery ranked";

  // The honest run ranks once, however often it is sent.
  const Reply first = Submit(honest[0], a_);
  ASSERT_EQ(first.status, 201) << first.raw;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Submit(honest[0], a_).body, first.body);
  // Its ticket played by another run of the same player: refused.
  RunRecord reuse = honest[1];
  reuse.ticket = honest[0].ticket;
  reuse.seed = honest[0].seed;
  const Reply reused = Submit(reuse, a_);
  EXPECT_TRUE(reused.status == 409 || reused.status == 422) << reused.raw;
  EXPECT_EQ(Entries("all-time"), 1u);
  const Reply board = http_->Get("/v1/boards/all-time");
  EXPECT_EQ(board.body["entries"][0]["score"], honest[0].end.score);
}

TEST_F(ForgedRuns, ASecondRunOnAPlayedTicketIsRefusedAsPlayedAlready) {
  const json ticket = Ticket(a_);
  // Two honest runs on the same road, one ticket: the bot plays the road twice.
  const auto first = PlayRecords(1, 40, {ticket}, 20);
  const auto second = PlayRecords(1, 41, {ticket}, 35);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  ASSERT_NE(WriteRunRecord(first[0]), WriteRunRecord(second[0]));
  ASSERT_EQ(Submit(first[0], a_).status, 201);
  const Reply again = Submit(second[0], a_);
  EXPECT_EQ(again.status, 409) << again.raw;
  EXPECT_NE(again.body.value("error", "").find("played already"), std::string::npos);
}

TEST_F(ForgedRuns, AnExpiredTicketIsRefused) {
  ServerProcess shortLived({"--data-dir", (folder_.path() / "short").string(), "--ticket-lifetime", "1"});
  Http http(shortLived.port());
  const Player p = NewPlayer(http);
  const json ticket = http.Post("/v1/tickets", "{}", p.secret).body;
  const auto records = PlayRecords(1, 50, {ticket}, 15);
  ASSERT_EQ(records.size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(2200));
  const Reply r = http.Post("/v1/runs", WriteRunRecord(records[0]), p.secret);
  EXPECT_EQ(r.status, 403) << r.raw;
  EXPECT_NE(r.body.value("error", "").find("expired"), std::string::npos);
}

TEST_F(ForgedRuns, MalformedOversizedAndTooManyRequestsAreTurnedAway) {
  EXPECT_EQ(http_->Post("/v1/runs", "not json", a_.secret).status, 400);
  EXPECT_EQ(http_->Post("/v1/runs", "{\"lanewise-run\": 2}", a_.secret).status, 422);
  const Reply large = http_->Post("/v1/runs", std::string(400 * 1024, ' '), a_.secret);
  EXPECT_EQ(large.status, 413);
  EXPECT_EQ(http_->Post("/v1/runs", "{}").status, 401);
  // Header bound: a header far beyond what any client sends.
  const Reply header = http_->Get("/v1/today", "", {{"X-Filler", std::string(64 * 1024, 'x')}});
  EXPECT_TRUE(header.status == 400 || header.status == 431 || header.status == 0) << header.status;

  ServerProcess limited({"--data-dir", (folder_.path() / "limited").string(), "--runs-per-hour", "3"});
  Http http(limited.port());
  const Player p = NewPlayer(http);
  for (int i = 0; i < 3; ++i) EXPECT_NE(http.Post("/v1/runs", "{}", p.secret).status, 429) << i;
  const Reply refused = http.Post("/v1/runs", "{}", p.secret);
  EXPECT_EQ(refused.status, 429);
  EXPECT_GT(std::stoi(refused.Header("Retry-After")), 0);
  // Another player is not held back by the first one's runs.
  EXPECT_NE(http.Post("/v1/runs", "{}", NewPlayer(http).secret).status, 429);
}

TEST_F(ForgedRuns, TheHeadlessGameIsAClientThatPlaysOnTickets) {
  const fs::path out = folder_.path() / "bot.out";
  const int code = RunCommand({LANEWISE_BINARY, "--headless", "--bot", "--runs", "2", "--bot-max-score", "25",
                               "--server", server_->url(), "--data-dir", (folder_.path() / "game").string()},
                              out.string());
  ASSERT_EQ(code, 0) << Slurp(out);
  std::istringstream lines(Slurp(out));
  int answered = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '{') continue;
    const json j = json::parse(line, nullptr, false);
    if (!j.contains("server")) continue;
    EXPECT_EQ(j["server"]["score"], j["score"]) << line;
    EXPECT_EQ(j["server"]["board"], "all-time") << line;
    ++answered;
  }
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(Entries("all-time"), 1u) << "one bot player, its best run";
}

}  // namespace
}  // namespace lw::testing
