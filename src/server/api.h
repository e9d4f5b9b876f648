// The HTTP API of lanewise-server (README: "Running a games server"), mounted on a cpp-httplib
// server, with the site beside it. Every answer is JSON; an error is {"error": "..."} with a
// fitting status. Nothing of a run's score is taken from its sender: a record is played again
// on the verification workers and ranked on what that play comes to.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/metrics.h"
#include "server/rate_limiter.h"
#include "server/site_files.h"
#include "server/store.h"
#include "server/tickets.h"
#include "server/verifier_pool.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace lw::server {

struct ApiLimits {
  std::int64_t ticketLifetime = std::int64_t{4} * 3600;  // seconds a ticket may be played and sent within
  std::size_t runsPerPlayerHour = 120;
  std::size_t runsPerAddressHour = 600;
  std::size_t playersPerAddressHour = 30;
  std::size_t ticketsPerPlayerHour = 240;
  int verifySeconds = 20;     // longest wait for a worker's verdict before 503
  std::string allowedOrigin;  // another origin the page is served from; empty: same origin only
};

class Api {
 public:
  // All references are non-owning and must outlive the API; `site` may be null (no page).
  Api(Store& store, VerifierPool& verifiers, const TicketSigner& tickets, const Site* site, Metrics& metrics,
      ApiLimits limits, std::function<std::int64_t()> now);

  void Mount(httplib::Server& http);

 private:
  struct Player {
    std::string id;
    std::string name;
  };
  // The player whose secret the request bears, or null with a 401 written.
  std::optional<Player> Authenticate(const httplib::Request& req, httplib::Response& res);
  // True when `limiter` lets `key` go on; else a 429 with Retry-After is written.
  bool Allow(RateLimiter& limiter, const std::string& key, httplib::Response& res);
  // Runs `handler`, turning a database failure into 503 and recording the request.
  void Guard(const char* route, const httplib::Request& req, httplib::Response& res,
             const std::function<void()>& handler);

  void CreatePlayer(const httplib::Request& req, httplib::Response& res);
  void IssueTicket(const httplib::Request& req, httplib::Response& res);
  void SubmitRun(const httplib::Request& req, httplib::Response& res);
  void Board(const httplib::Request& req, httplib::Response& res);
  void RunRecordOf(const httplib::Request& req, httplib::Response& res);
  void Today(httplib::Response& res);
  void ReportAchievements(const httplib::Request& req, httplib::Response& res);
  void ListAchievements(const httplib::Request& req, httplib::Response& res);
  void Health(httplib::Response& res);
  void MetricsText(httplib::Response& res);
  void SiteFile(const httplib::Request& req, httplib::Response& res);

  Store& store_;
  VerifierPool& verifiers_;
  const TicketSigner& tickets_;
  const Site* site_;
  Metrics& metrics_;
  ApiLimits limits_;
  std::function<std::int64_t()> now_;
  RateLimiter runsByPlayer_, runsByAddress_, playersByAddress_, ticketsByPlayer_;
  std::atomic<bool> databaseDown_{false};

  // The boards' tops as last answered, kept until this server stores a run or a second has
  // passed (another server on the same database may have stored one): the top is what most
  // clients ask for, and the same for all of them.
  struct KeptTop {
    std::string body;
    std::uint64_t generation = 0;
    std::chrono::steady_clock::time_point made;
  };
  std::mutex topsMutex_;
  std::map<std::string, KeptTop> tops_;
  std::atomic<std::uint64_t> generation_{0};
};

}  // namespace lw::server
