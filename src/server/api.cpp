/*
 * Routes HTTP requests to handlers that check the caller, spend a rate allowance, work on the
 * store and write the answer. The handlers run inside one guard, which turns exceptions into 503
 * or 500 and counts the final status. A submitted run takes the longest path: its record is
 * parsed, given its boards by ticket or road, played again on a worker, compared with its claim
 * and only then stored. Storing a run raises a generation number that makes the kept board tops
 * stale. Helpers that refuse a request write the error themselves, so their callers simply return.
 */
#include "server/api.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>

#include "record/day_road.h"
#include "record/run_record.h"
#include "server/crypto.h"
#include "server/display_names.h"

namespace lw::server {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

void Log(const std::string& line) { std::fprintf(stderr, "[info] %s\n", line.c_str()); }

// The body is an ordered_json so that fields go out in the order they were written; plain json
// would sort them by name.
void Send(httplib::Response& res, int status, const ordered_json& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& res, int status, const std::string& error) { Send(res, status, {{"error", error}}); }

// The body as a JSON object, or null with a 400 written.
std::optional<json> ObjectBody(const httplib::Request& req, httplib::Response& res, bool emptyIsObject) {
  // Only a caller that can do without fields allows this: a player may be created with no body at
  // all, while an empty achievements report goes on to the parser and ends as a 400.
  if (req.body.empty() && emptyIsObject) return json::object();
  // With exceptions turned off, bad text comes back as a discarded value, so a client's mistake
  // becomes a 400 here and not a 500 in Guard.
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    Fail(res, 400, "the body is not a JSON object");
    return std::nullopt;
  }
  return body;
}

// Both patterns are used with regex_match, which must cover the whole text, so they need no
// anchors. The run pattern fits the 32 hex digits that SubmitRun cuts from its hash.
const std::regex kRunId("[0-9a-f]{32}");
const std::regex kAchievementId("[A-Za-z0-9 _.-]{1,64}");

// A default-made choice has known == false, which is how ChooseBoard answers a name it does not
// have.
struct BoardChoice {
  BoardKey key;
  bool known = false;
};

// The period is part of the key and comes from the clock, so the first request of a new day or
// week asks for a different board and nothing has to be reset.
BoardChoice ChooseBoard(const std::string& name, std::int64_t now) {
  if (name == "all-time") return {{"all-time", ""}, true};
  if (name == "week") return {{"week", UtcWeek(now)}, true};
  if (name == "today") return {{"today", UtcDay(now)}, true};
  if (name == "offline") return {{"offline", ""}, true};
  return {};
}

// The player's id is left out of the public entry; Board uses it only to find the caller's own
// row.
ordered_json EntryJson(const BoardEntry& e) {
  return {{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"run", e.run}};
}

}  // namespace

// The limiters are built from the member limits_, because the parameter has been moved from by
// then. Members are initialised in the order of their declaration, so limits_ must stay declared
// ahead of the limiters.
Api::Api(Store& store, VerifierPool& verifiers, const TicketSigner& tickets, const Site* site, Metrics& metrics,
         ApiLimits limits, std::function<std::int64_t()> now)
    : store_(store),
      verifiers_(verifiers),
      tickets_(tickets),
      site_(site),
      metrics_(metrics),
      limits_(std::move(limits)),
      now_(std::move(now)),
      runsByPlayer_(limits_.runsPerPlayerHour, 3600),
      runsByAddress_(limits_.runsPerAddressHour, 3600),
      playersByAddress_(limits_.playersPerAddressHour, 3600),
      ticketsByPlayer_(limits_.ticketsPerPlayerHour, 3600) {}

// Connects each route to its handler through Guard. The lambdas keep `this`, so the Api must
// outlive the server's use of them. The name given to Guard is a fixed label, not the requested
// path, so run ids and file names do not multiply the metrics' routes.
void Api::Mount(httplib::Server& http) {
  using Req = const httplib::Request&;
  using Res = httplib::Response&;
  http.Post("/v1/players", [this](Req q, Res s) { Guard("players", q, s, [&] { CreatePlayer(q, s); }); });
  http.Post("/v1/tickets", [this](Req q, Res s) { Guard("tickets", q, s, [&] { IssueTicket(q, s); }); });
  http.Post("/v1/runs", [this](Req q, Res s) { Guard("runs", q, s, [&] { SubmitRun(q, s); }); });
  http.Get(R"(/v1/runs/([^/]+))", [this](Req q, Res s) { Guard("run", q, s, [&] { RunRecordOf(q, s); }); });
  http.Get(R"(/v1/boards/([^/]+))", [this](Req q, Res s) { Guard("boards", q, s, [&] { Board(q, s); }); });
  http.Get("/v1/today", [this](Req q, Res s) { Guard("today", q, s, [&] { Today(s); }); });
  http.Post("/v1/achievements",
            [this](Req q, Res s) { Guard("achievements", q, s, [&] { ReportAchievements(q, s); }); });
  http.Get("/v1/achievements", [this](Req q, Res s) { Guard("achievements", q, s, [&] { ListAchievements(q, s); }); });
  http.Get("/healthz", [this](Req q, Res s) { Guard("healthz", q, s, [&] { Health(s); }); });
  http.Get("/metrics", [this](Req q, Res s) { Guard("metrics", q, s, [&] { MetricsText(s); }); });
  // The library tries GET patterns in the order they were added, and this one matches every path,
  // so it has to stay behind the other GET routes.
  http.Get(R"(/.*)", [this](Req q, Res s) { Guard("site", q, s, [&] { SiteFile(q, s); }); });
  http.Options(R"(/v1/.*)", [this](Req q, Res s) {
    Guard("preflight", q, s, [&] {
      // Without a configured foreign origin there is nothing to permit, and the 403 gets its JSON
      // text from the error handler below. With one, the handler below that adds the Allow-Origin
      // header which completes this answer.
      s.status = limits_.allowedOrigin.empty() ? 403 : 204;
      if (s.status == 204) {
        s.set_header("Access-Control-Allow-Methods", "GET, POST");
        s.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        s.set_header("Access-Control-Max-Age", "600");
      }
    });
  });
  http.set_error_handler([](Req, Res s) {
    // The library calls this for error statuses set by our own handlers too; the test keeps the
    // more exact message that Fail has written.
    if (!s.body.empty()) return;
    static const std::map<int, const char*> kReasons{
        {400, "the request is malformed"},        {404, "no such resource"},
        {405, "that method is not allowed here"}, {413, "the body is larger than any request of this API"},
        {414, "the address is too long"},         {431, "the headers are too large"}};
    const auto it = kReasons.find(s.status);
    s.set_content(ordered_json{{"error", it != kReasons.end() ? it->second : "the request failed"}}.dump(),
                  "application/json");
  });
  // Runs after routing, so errors get these headers as well as successes.
  http.set_post_routing_handler([this](Req q, Res s) {
    // Only the page's own origin, when it is served from another one, may read the answers.
    const std::string origin = q.get_header_value("Origin");
    if (!limits_.allowedOrigin.empty() && origin == limits_.allowedOrigin) {
      s.set_header("Access-Control-Allow-Origin", origin);
      s.set_header("Vary", "Origin");
    }
    s.set_header("X-Content-Type-Options", "nosniff");
  });
}

// Handlers report a refusal by writing it and an unexpected failure by throwing. A store failure
// has its own catch ahead of the general one, so it ends as a 503 that invites a retry and not as
// a 500.
void Api::Guard(const char* route, const httplib::Request& req, httplib::Response& res,
                const std::function<void()>& handler) {
  (void)req;
  try {
    handler();
    if (databaseDown_.exchange(false)) Log("the database answers again");
  } catch (const StoreUnavailable& e) {
    metrics_.DatabaseDown();
    // exchange returns the flag's earlier value, so a failure that finds it already set is counted
    // but not logged again.
    if (!databaseDown_.exchange(true)) Log(std::string("the database is unavailable: ") + e.what());
    res.set_header("Retry-After", "5");
    Fail(res, 503, "the database is unavailable; try again shortly");
  } catch (const std::exception& e) {
    Log(std::string("request failed: ") + e.what());
    Fail(res, 500, "the server failed to answer");
  }
  // Stands after the catches, so a failed request is counted under the 503 or 500 it really got.
  metrics_.Request(route, res.status);
}

// A secret has the form ID.RANDOM, as CreatePlayer makes it. The part before the dot only finds
// the row; the hash covers the whole text, id included, so both places must build it alike.
std::optional<Api::Player> Api::Authenticate(const httplib::Request& req, httplib::Response& res) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  const std::string secret = header.rfind(kBearer, 0) == 0 ? header.substr(kBearer.size()) : "";
  const auto dot = secret.find('.');
  // Malformed and overlong secrets are turned away before they cost a database look-up or a hash.
  if (secret.empty() || dot == std::string::npos || secret.size() > 200) {
    res.set_header("WWW-Authenticate", "Bearer");
    Fail(res, 401, "this needs a player's secret: Authorization: Bearer SECRET");
    return std::nullopt;
  }
  const std::optional<PlayerRow> row = store_.FindPlayer(secret.substr(0, dot));
  // Hashed first and compared in constant time, so that neither a look-up nor a comparison tells
  // how near a guess came.
  const std::string hash = Sha256Hex(secret);
  if (!row || !SameInConstantTime(hash, row->secretHash)) {
    res.set_header("WWW-Authenticate", "Bearer");
    Fail(res, 401, "no player has that secret");
    return std::nullopt;
  }
  return Player{row->id, row->name};
}

bool Api::Allow(RateLimiter& limiter, const std::string& key, httplib::Response& res) {
  // Take answers 0 to let the request through, or else the seconds to wait, which go into both the
  // header and the message.
  const std::int64_t wait = limiter.Take(key, now_());
  if (wait == 0) return true;
  res.set_header("Retry-After", std::to_string(wait));
  Fail(res, 429, "too many requests; try again in " + std::to_string(wait) + " s");
  return false;
}

void Api::CreatePlayer(const httplib::Request& req, httplib::Response& res) {
  // There is no player to charge yet, so the address pays, and it pays before the body is read:
  // malformed requests count too.
  if (!Allow(playersByAddress_, req.remote_addr, res)) return;
  const std::optional<json> body = ObjectBody(req, res, true);
  if (!body) return;
  std::string name;
  // A missing name is allowed and goes on empty to CleanDisplayName; a name of another type, such
  // as 5 or null, is a 400.
  if (const auto it = body->find("name"); it != body->end()) {
    if (!it->is_string()) return Fail(res, 400, "\"name\" is not a text");
    name = it->get<std::string>();
  }
  PlayerRow row;
  row.id = RandomHex(8);
  row.name = CleanDisplayName(name);
  // The id in front lets Authenticate find the row by key. The plain secret leaves in this answer
  // alone and the row holds just its hash, so a player who loses it cannot be told it again.
  const std::string secret = row.id + "." + RandomHex(24);
  row.secretHash = Sha256Hex(secret);
  store_.AddPlayer(row, now_());
  Send(res, 201, {{"id", row.id}, {"secret", secret}, {"name", row.name}});
}

void Api::IssueTicket(const httplib::Request& req, httplib::Response& res) {
  const std::optional<Player> player = Authenticate(req, res);
  // The order matters: the limiter is keyed by the player's id, which exists only after
  // authentication. Whichever of the two refuses has already written the answer.
  if (!player || !Allow(ticketsByPlayer_, player->id, res)) return;
  Send(res, 201, tickets_.Issue(player->id, now_(), limits_.ticketLifetime));
}

// Nothing is stored until every check has passed, so each refusal before AddRun leaves the ticket
// unspent and the boards unchanged.
void Api::SubmitRun(const httplib::Request& req, httplib::Response& res) {
  const std::optional<Player> player = Authenticate(req, res);
  if (!player) return;
  // A refusal by the player's limiter ends the test there, so it takes nothing from the allowance
  // of the address, which other players may share.
  if (!Allow(runsByPlayer_, player->id, res) || !Allow(runsByAddress_, req.remote_addr, res)) return;
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded()) return Fail(res, 400, "the body is not JSON");
  const RunRecordParse parsed = ParseRunRecordJson(body);
  if (!parsed.record) return Fail(res, 422, "the record " + parsed.error);
  const RunRecord& record = *parsed.record;
  // Read once, so that the expiry check, the boards' periods and the submission time agree even
  // when midnight passes during the verification.
  const std::int64_t now = now_();

  NewRun run;
  run.player = player->id;
  run.submitted = now;
  // Written anew from the parsed record, so the spacing and key order of the sender's JSON do not
  // reach the id hashed from this text.
  run.record = WriteRunRecord(record);
  // The same record from the same player is the same run: a resend finds the first answer.
  run.id = Sha256Hex(player->id + "|" + run.record).substr(0, 32);
  run.seed = record.seed;
  // A ticket decides first, even if its seed is also the day's. Without one, the seed is compared
  // with the road of the day on which the record arrives: a run on Monday's road sent just after
  // midnight UTC is no longer a day run and goes to the offline board.
  if (record.ticket) {
    const std::optional<Ticket> ticket = tickets_.Check(*record.ticket);
    if (!ticket) return Fail(res, 403, "the record's ticket was not issued by this server, or was changed");
    // Ties the ticket to its player, so one player's ticket cannot be spent with another's secret.
    if (ticket->player != player->id) return Fail(res, 403, "the record's ticket was issued to another player");
    // A record that arrives in the very second of expiry still passes.
    if (now > ticket->expires) return Fail(res, 403, "the record's ticket has expired");
    if (ticket->seed != record.seed) return Fail(res, 422, "the record's road is not the one its ticket gave");
    run.ticket = ticket->id;
    run.kind = "ticket";
    run.boards = {{"all-time", ""}, {"week", UtcWeek(now)}};
  } else if (record.seed == DayRoadSeed(UtcDay(now))) {
    run.kind = "day";
    run.boards = {{"today", UtcDay(now)}};
  } else {
    // Played offline on a road of the player's own: kept and verified, ranked only on the board
    // that says so.
    run.kind = "offline";
    run.boards = {{"offline", ""}};
  }
  // Asked before the verification, so a resend costs no worker. The id depends on the player and
  // the record alone, not on the boards chosen above, so the first answer is found even if the day
  // has changed since.
  if (const std::optional<std::string> answer = store_.RunAnswer(run.id)) {
    res.status = 201;
    res.set_header("Cache-Control", "no-store");
    res.set_content(*answer, "application/json");
    return;
  }

  // An empty result means that the pool did not take the record; the client is told to come back
  // and no thread waits.
  std::optional<std::future<RecordPlay>> pending = verifiers_.Submit(record);
  if (!pending) {
    res.set_header("Retry-After", "2");
    return Fail(res, 503, "every verification worker is busy; try again shortly");
  }
  // The request's thread is held here for up to verifySeconds, 20 by default. A timeout stores
  // nothing, so the same record can be sent again.
  if (pending->wait_for(std::chrono::seconds(limits_.verifySeconds)) != std::future_status::ready) {
    res.set_header("Retry-After", "5");
    return Fail(res, 503, "the run could not be verified in time; try again shortly");
  }
  const RecordPlay play = pending->get();
  // No outcome means that the record could not be played through, and the pool's error says why; a
  // record that plays but ends differently is the mismatch below.
  if (!play.outcome) {
    metrics_.Verified("refused", 0);
    return Fail(res, 422, "the record " + play.error);
  }
  // A record claiming 500 points that plays to 480 is refused outright, not stored with the lower
  // score.
  if (!(*play.outcome == record.end)) {
    metrics_.Verified("mismatch", 0);
    return Fail(res, 422,
                "the record does not play to what it claims: it claims " + std::to_string(record.end.score) +
                    " points at frame " + std::to_string(record.end.frame) + ", and plays to " +
                    std::to_string(play.outcome->score) + " points at frame " + std::to_string(play.outcome->frame));
  }
  metrics_.Verified("accepted", 0);
  run.score = play.outcome->score;
  run.coins = play.outcome->coins;
  run.frames = play.outcome->frame;
  // The answer names the first board only, so a ticket run reports its all-time rank although it
  // is also entered for the week.
  const std::string board = run.boards.front().board;
  // The rank is known only while the run is being stored, so the store is given a function that
  // makes the answer's text from it.
  const AddedRun added = store_.AddRun(run, [&](std::int64_t rank) {
    return ordered_json{{"run", run.id}, {"score", run.score}, {"coins", run.coins}, {"board", board}, {"rank", rank}}
        .dump();
  });
  if (added.outcome == AddedRun::Outcome::TicketUsed)
    return Fail(res, 409, "the record's ticket was played already by another run");
  // Raised after the run is stored. If it were raised earlier, Board could read the old top and
  // keep it under the new number.
  ++generation_;
  res.status = 201;
  res.set_header("Cache-Control", "no-store");
  res.set_content(added.answer, "application/json");
}

void Api::Board(const httplib::Request& req, httplib::Response& res) {
  const BoardChoice choice = ChooseBoard(req.matches[1], now_());
  if (!choice.known) return Fail(res, 404, "no such board: all-time, week, today and offline are");
  int limit = 10;
  if (req.has_param("limit")) {
    try {
      limit = std::stoi(req.get_param_value("limit"));
    } catch (const std::exception&) {
      // Text with no leading number, or one too large for an int, becomes 0, which the range check
      // below refuses.
      limit = 0;
    }
    if (limit < 1 || limit > 100) return Fail(res, 400, "\"limit\" is a whole number from 1 to 100");
  }
  ordered_json body{{"board", choice.key.board}, {"period", choice.key.period}, {"entries", json::array()}};
  // This answer depends on the caller, so it needs a secret and leaves before the kept tops, which
  // are shared by everyone.
  if (req.has_param("around")) {
    if (req.get_param_value("around") != "me") return Fail(res, 400, "\"around\" takes \"me\" only");
    const std::optional<Player> player = Authenticate(req, res);
    if (!player) return;
    for (const BoardEntry& e : store_.Around(choice.key, player->id, limit / 2)) {
      body["entries"].push_back(EntryJson(e));
      if (e.player == player->id) body["me"] = EntryJson(e);
    }
    // A player who is not among the returned entries gets an explicit null, so the field is
    // present in every answer of this kind.
    if (!body.contains("me")) body["me"] = nullptr;
    return Send(res, 200, body);
  }
  // The limit belongs to the key because each limit has its own text: the top 10 and the top 50 of
  // one board are kept apart.
  const std::string key = choice.key.board + "|" + choice.key.period + "|" + std::to_string(limit);
  const auto now = std::chrono::steady_clock::now();
  // Read before the store is asked. If it is 7 here and a run raises it to 8 during the query, the
  // result is kept under 7, matches no later request and is read again.
  const std::uint64_t generation = generation_;
  {
    // The lock covers only the map and is released before the query, so a slow database does not
    // hold up requests for tops already kept. Two requests may then both query, and the later one
    // replaces the entry.
    std::lock_guard lock(topsMutex_);
    const auto it = tops_.find(key);
    if (it != tops_.end() && it->second.generation == generation && now - it->second.made < std::chrono::seconds(1)) {
      res.status = 200;
      res.set_header("Cache-Control", "no-store");
      res.set_content(it->second.body, "application/json");
      return;
    }
  }
  for (const BoardEntry& e : store_.Top(choice.key, limit)) body["entries"].push_back(EntryJson(e));
  std::string text = body.dump();
  {
    std::lock_guard lock(topsMutex_);
    // Bounded by the boards, their periods and the limits a client may ask (1-100).
    if (tops_.size() > 4096) tops_.clear();
    // The age counts from before the query, so time spent waiting for the database is part of the
    // one second.
    tops_[key] = {text, generation, now};
  }
  res.status = 200;
  res.set_header("Cache-Control", "no-store");
  res.set_content(text, "application/json");
}

void Api::RunRecordOf(const httplib::Request& req, httplib::Response& res) {
  const std::string id = req.matches[1];
  // An id of the wrong shape gets the same 404 as an unknown one, without asking the store.
  if (!std::regex_match(id, kRunId)) return Fail(res, 404, "no such run");
  const std::optional<std::string> record = store_.RunRecordText(id);
  if (!record) return Fail(res, 404, "no such run");
  res.status = 200;
  // A stored record never changes.
  res.set_header("Cache-Control", "public, max-age=86400, immutable");
  res.set_content(*record, "application/json");
}

void Api::Today(httplib::Response& res) {
  // One reading serves all three fields; separate ones could pair the old day with the new day's
  // end around midnight.
  const std::int64_t now = now_();
  const std::string day = UtcDay(now);
  Send(res, 200, {{"day", day}, {"seed", DayRoadSeed(day)}, {"ends", UtcDayEnds(now)}});
}

void Api::ReportAchievements(const httplib::Request& req, httplib::Response& res) {
  const std::optional<Player> player = Authenticate(req, res);
  if (!player) return;
  const std::optional<json> body = ObjectBody(req, res, false);
  if (!body) return;
  const auto ids = body->find("achievements");
  if (ids == body->end() || !ids->is_array() || ids->size() > 100)
    return Fail(res, 400, "\"achievements\" is a list of at most 100 names");
  std::vector<std::string> names;
  for (const json& id : *ids) {
    // The type is tested first because get_ref throws on anything but a string, which would turn a
    // client's mistake into a 500.
    if (!id.is_string() || !std::regex_match(id.get_ref<const std::string&>(), kAchievementId))
      return Fail(res, 400, "an achievement's name is 1 to 64 letters, digits, spaces, dots, dashes or underscores");
    names.push_back(id.get<std::string>());
  }
  // Reached only when every name has passed, so one bad name refuses the whole list and no part of
  // it is stored.
  store_.AddAchievements(player->id, names, now_());
  Send(res, 200, {{"achievements", store_.Achievements(player->id)}});
}

void Api::ListAchievements(const httplib::Request& req, httplib::Response& res) {
  const std::optional<Player> player = Authenticate(req, res);
  if (!player) return;
  Send(res, 200, {{"achievements", store_.Achievements(player->id)}});
}

void Api::Health(httplib::Response& res) {
  if (store_.Healthy()) return Send(res, 200, {{"status", "ok"}});
  metrics_.DatabaseDown();
  if (!databaseDown_.exchange(true)) Log("the database is unavailable (health check)");
  Send(res, 503, {{"status", "database unavailable"}});
}

// The pool's figures are read at each scrape and handed to Metrics to join its own. Guard counts a
// request after its handler, so a scrape shows up first in the next one.
void Api::MetricsText(httplib::Response& res) {
  std::string extra;
  extra += "# HELP lanewise_verify_queue Records waiting for a verification worker.\n";
  extra += "# TYPE lanewise_verify_queue gauge\n";
  extra += "lanewise_verify_queue " + std::to_string(verifiers_.queued()) + "\n";
  extra += "# HELP lanewise_verify_workers Verification worker threads.\n";
  extra += "# TYPE lanewise_verify_workers gauge\n";
  extra += "lanewise_verify_workers " + std::to_string(verifiers_.workers()) + "\n";
  extra += "# HELP lanewise_verify_play_seconds_total Time the workers spent playing records.\n";
  extra += "# TYPE lanewise_verify_play_seconds_total counter\n";
  extra += "lanewise_verify_play_seconds_total " + std::to_string(verifiers_.secondsPlaying()) + "\n";
  extra += "# HELP lanewise_database_up Whether the database answered the last request.\n";
  extra += "# TYPE lanewise_database_up gauge\n";
  extra += std::string("lanewise_database_up ") + (databaseDown_ ? "0" : "1") + "\n";
  res.status = 200;
  res.set_content(metrics_.Text(extra), "text/plain; version=0.0.4");
}

void Api::SiteFile(const httplib::Request& req, httplib::Response& res) {
  // Unknown GET paths under /v1/ also end here, through the catch-all route, and must not be
  // looked up as files.
  if (req.path.rfind("/v1/", 0) == 0 || !site_) return Fail(res, 404, "no such resource");
  const std::optional<lw::server::SiteFile> file = site_->Find(req.path, req.get_header_value("Accept-Encoding"));
  if (!file) return Fail(res, 404, "no such file");
  // Set ahead of the 304 exit, so that the short answer carries the same caching headers as the
  // full one.
  res.set_header("ETag", file->etag);
  res.set_header("Vary", "Accept-Encoding");
  // Revalidated every time: the service worker asks the network first, so a new build shows at
  // once, and an unchanged file costs a 304.
  res.set_header("Cache-Control", "no-cache");
  // Compares the whole header with one tag; a list of tags does not match and simply gets the full
  // file.
  if (req.get_header_value("If-None-Match") == file->etag) {
    res.status = 304;
    return;
  }
  // Shared because the library calls the provider after this method has returned; the lambda's
  // copy keeps the bytes alive until sending is over.
  auto bytes = std::make_shared<std::string>();
  {
    std::ifstream in(file->path, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Find may have picked a compressed copy from Accept-Encoding, and without this header the
  // browser would take its bytes for the plain file.
  if (!file->encoding.empty()) res.set_header("Content-Encoding", file->encoding);
  res.status = 200;
  // A provider of known length: sent as it is, not compressed again by the library.
  res.set_content_provider(bytes->size(), file->type,
                           [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             sink.write(bytes->data() + offset, length);
                             return true;
                           });
}

}  // namespace lw::server
