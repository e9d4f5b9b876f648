/*
 * Plays the bot's runs against a remote server, strictly one after another over a single HTTP
 * client. The secret from the first request authorises every later one, and each ticket's seed is
 * handed to the session before the bot starts that run. Setup, ticket and play failures end the
 * program with code 1, while a run that was played but not accepted still prints its line and the
 * loop goes on.
 */
#include "app/bot_online.h"

#include <httplib.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/bot.h"
#include "app/run_keeper.h"
#include "app/session.h"
#include "record/run_record.h"

namespace lw {

namespace {

// A status of 0 means no HTTP response came at all; the body then holds an error object made here.
struct Answer {
  int status = 0;
  nlohmann::json body;
};

Answer Post(httplib::Client& client, const std::string& path, const std::string& body, const std::string& secret) {
  httplib::Headers headers;
  if (!secret.empty()) headers.emplace("Authorization", "Bearer " + secret);
  const auto res = client.Post(path, headers, body, "application/json");
  if (!res) return {0, {{"error", "the server did not answer: " + httplib::to_string(res.error())}}};
  // With exceptions turned off, a malformed body comes back as a discarded value, so the HTTP
  // status is still reported.
  nlohmann::json parsed = nlohmann::json::parse(res->body, nullptr, false);
  if (parsed.is_discarded()) parsed = {{"error", "the server's answer is not JSON"}};
  return {res->status, parsed};
}

void Error(std::ostream& out, const std::string& text) {
  out << nlohmann::json{{"error", text}}.dump() << '\n' << std::flush;
}

}  // namespace

int RunBotOnServer(const AppOptions& options, std::ostream& out) {
  httplib::Client client(options.server);
  if (!client.is_valid()) {
    Error(out, "--server takes an address such as http://127.0.0.1:8080, not " + options.server);
    return 1;
  }
  client.set_connection_timeout(5);
  client.set_read_timeout(60);
  const Answer player = Post(client, "/v1/players", R"({"name":"Lanewise bot"})", "");
  if (player.status != 201 || !player.body.contains("secret")) {
    Error(out, "the server made no player: " + player.body.dump());
    return 1;
  }
  const std::string secret = player.body["secret"].get<std::string>();

  std::string error;
  auto session = Session::Open(options, error);
  if (!session) {
    Error(out, error);
    return 1;
  }
  Bot bot(*session, {options.botMaxScore, options.botFast});
  int code = 0;
  for (int run = 1; run <= options.runs; ++run) {
    const Answer ticket = Post(client, "/v1/tickets", "{}", secret);
    if (ticket.status != 201 || !ticket.body.contains("seed") || !ticket.body["seed"].is_number_unsigned()) {
      Error(out, "run " + std::to_string(run) + ": the server gave no ticket: " + ticket.body.dump());
      return 1;
    }
    // This has to precede PlayRun, which itself presses the button that starts the run.
    session->runs().NextRunOn(ticket.body["seed"].get<std::uint32_t>(), ticket.body, session->scene());
    std::optional<nlohmann::ordered_json> line = bot.PlayRun(run, error);
    if (!line) {
      Error(out, "run " + std::to_string(run) + ": " + error);
      return 1;
    }
    const std::optional<RunRecord>& record = session->runs().lastRecord();
    if (!record || !record->ticket) {
      (*line)["server"] = {{"error", "the run left no record to send"}};
      code = 3;
    } else {
      const Answer answer = Post(client, "/v1/runs", WriteRunRecord(*record), secret);
      (*line)["server"] = answer.body;
      if (answer.status != 201) {
        (*line)["server"]["status"] = answer.status;
        // The last run that failed to get a 201 decides the exit code: a 3 from run 2 becomes 1 if
        // run 3 gets no answer.
        code = answer.status == 0 ? 1 : 3;
      }
    }
    out << line->dump() << '\n' << std::flush;
  }
  return code;
}

}  // namespace lw
