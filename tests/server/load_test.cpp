// A bounded load on loopback with Debian's wrk (two threads, 16 connections, a few seconds per
// read): the top 100 and a player's neighbours of a board of 120 players are answered with no
// error and no status but 200, and a burst of submissions from many connections is answered
// 201 or 503-with-Retry-After (a full verification queue), never anything else. The figures are
// printed (docs/server-figures.md has a longer run's).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include "server/server_fixture.h"

namespace lw::testing {
namespace {

struct WrkFigures {
  double requestsPerSecond = 0;
  std::string p99;
  bool clean = false;
  std::string text;
};

WrkFigures Wrk(const std::string& url, const std::string& secret, int seconds) {
  TempFolder folder;
  const fs::path out = folder.path() / "wrk.out";
  std::vector<std::string> args{"wrk",       "-t2",       "-c16", "-d" + std::to_string(seconds) + "s",
                                "--latency", "--timeout", "5s"};
  if (!secret.empty()) {
    args.push_back("-H");
    args.push_back("Authorization: Bearer " + secret);
  }
  args.push_back(url);
  WrkFigures f;
  const int code = RunCommand(args, out.string());
  f.text = Slurp(out);
  std::smatch m;
  if (std::regex_search(f.text, m, std::regex(R"(Requests/sec:\s+([0-9.]+))"))) f.requestsPerSecond = std::stod(m[1]);
  if (std::regex_search(f.text, m, std::regex(R"(99%\s+(\S+))"))) f.p99 = m[1];
  f.clean = code == 0 && f.requestsPerSecond > 0 && f.text.find("Non-2xx") == std::string::npos &&
            f.text.find("Socket errors") == std::string::npos;
  return f;
}

TEST(ServerLoad, BoardReadsUnderLoadAnswerEveryRequestAndSubmissionsAreNeverLost) {
  if (FindProgram("wrk").empty()) GTEST_SKIP() << "wrk is not installed (scripts/deps.sh installs it)";
  TempFolder folder;
  ServerProcess server({"--data-dir", folder.path().string(), "--workers", "2", "--queue", "8",
                        "--players-per-address-hour", "100000", "--runs-per-address-hour", "100000"});
  Http http(server.port());
  constexpr int kPlayers = 120;
  const auto records = PlayRecords(kPlayers, 900, {}, 6);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kPlayers));
  std::vector<Player> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(NewPlayer(http, "load " + std::to_string(i)));
    ASSERT_EQ(http.Post("/v1/runs", WriteRunRecord(records[i]), players.back().secret).status, 201);
  }

  const WrkFigures top = Wrk(server.url() + "/v1/boards/offline?limit=100", "", 3);
  std::printf("top 100: %.0f requests/s, p99 %s\n", top.requestsPerSecond, top.p99.c_str());
  EXPECT_TRUE(top.clean) << top.text;
  const WrkFigures around = Wrk(server.url() + "/v1/boards/offline?limit=10&around=me", players[60].secret, 3);
  std::printf("around me: %.0f requests/s, p99 %s\n", around.requestsPerSecond, around.p99.c_str());
  EXPECT_TRUE(around.clean) << around.text;

  // Submissions from 16 connections at once on a queue of 8: each answered 201, or 503 with
  // Retry-After and then 201 when sent again; none lost, none counted twice.
  std::vector<Player> senders;
  for (int i = 0; i < 64; ++i) senders.push_back(NewPlayer(http, "burst " + std::to_string(i)));
  std::atomic<int> next{0}, busy{0}, other{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&] {
      Http h(server.port());
      for (int i; (i = next++) < 64;) {
        for (;;) {
          const Reply r = h.Post("/v1/runs", WriteRunRecord(records[i]), senders[i].secret);
          if (r.status == 201) break;
          if (r.status == 503 && !r.Header("Retry-After").empty()) {
            ++busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
          }
          ++other;
          break;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(other.load(), 0);
  std::printf("burst of 64 submissions: %d answers of 503 (queue full), each sent again\n", busy.load());
  EXPECT_EQ(http.Get("/v1/boards/offline?limit=100").body["entries"].size(), 100u);
  const Reply metrics = http.Get("/metrics");
  EXPECT_NE(metrics.raw.find("lanewise_runs_verified_total{result=\"accepted\"} " + std::to_string(kPlayers + 64)),
            std::string::npos)
      << metrics.raw;
}

}  // namespace
}  // namespace lw::testing
