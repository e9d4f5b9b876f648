// Real parts for the server's tests: lanewise-server as a child process on a free loopback port,
// a PostgreSQL cluster made in a temporary folder (initdb and pg_ctl, as an unprivileged user
// when the tests run as root), records of runs the bot really played, and JSON over HTTP.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot.h"
#include "app/run_keeper.h"
#include "app/session.h"
#include "record/run_record.h"
#include "support/find_program.h"
#include "support/scenario.h"

extern char** environ;

namespace lw::testing {

namespace fs = std::filesystem;
using nlohmann::json;

inline std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `argv` to its end; its exit code (or 128 + signal).
inline int RunCommand(const std::vector<std::string>& args, const std::string& log = "/dev/null") {
  std::vector<char*> argv;
  std::vector<std::string> copies(args);
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return 127;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// lanewise-server on 127.0.0.1, port chosen by the server itself.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args) : args_(std::move(args)) { Start(); }
  ~ServerProcess() { Stop(SIGTERM); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  void Start() {
    static int counter = 0;
    log_ = fs::temp_directory_path() /
           ("lanewise-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".log");
    std::vector<std::string> full{LANEWISE_SERVER_BINARY, "--listen", "127.0.0.1:0"};
    full.insert(full.end(), args_.begin(), args_.end());
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The first line names the port.
    static const std::regex kListens(R"(listens on http://127\.0\.0\.1:(\d+)/)");
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
      std::smatch m;
      const std::string text = Slurp(log_);
      if (std::regex_search(text, m, kListens)) {
        port_ = std::stoi(m[1]);
        return;
      }
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "lanewise-server did not start: " << Slurp(log_);
  }

  // Ends the server with `signal` and waits for it; its exit status.
  int Stop(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string log() const { return Slurp(log_); }

 private:
  std::vector<std::string> args_;
  fs::path log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

struct Reply {
  int status = 0;
  json body;
  httplib::Headers headers;
  std::string raw;
  std::string Header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
  }
};

class Http {
 public:
  explicit Http(int port) : client_("127.0.0.1", port) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(60);
  }
  Reply Post(const std::string& path, const std::string& body, const std::string& secret = "",
             httplib::Headers headers = {}) {
    if (!secret.empty()) headers.emplace("Authorization", "Bearer " + secret);
    return Take(client_.Post(path, headers, body, "application/json"));
  }
  Reply Get(const std::string& path, const std::string& secret = "", httplib::Headers headers = {}) {
    if (!secret.empty()) headers.emplace("Authorization", "Bearer " + secret);
    return Take(client_.Get(path, headers));
  }
  httplib::Client& client() { return client_; }

 private:
  static Reply Take(const httplib::Result& res) {
    Reply r;
    if (!res) return r;
    r.status = res->status;
    r.headers = res->headers;
    r.raw = res->body;
    r.body = json::parse(res->body, nullptr, false);
    return r;
  }
  httplib::Client client_;
};

struct Player {
  std::string id;
  std::string secret;
};

inline Player NewPlayer(Http& http, const std::string& name = "tester") {
  const Reply r = http.Post("/v1/players", json{{"name", name}}.dump());
  EXPECT_EQ(r.status, 201) << r.raw;
  if (r.status != 201) return {};
  return {r.body["id"], r.body["secret"]};
}

// Records of runs the bot plays in one session: on the tickets given (one run each), or offline
// (each on the seed the session's chain gives) when none are.
inline std::vector<RunRecord> PlayRecords(int runs, std::uint32_t seed, const std::vector<json>& tickets = {},
                                          int maxScore = 25) {
  AppOptions options;
  options.seed = seed;
  Scenario s(options);
  Bot bot(s.session(), {.maxScore = maxScore});
  std::vector<RunRecord> records;
  for (int run = 0; run < runs; ++run) {
    if (run < static_cast<int>(tickets.size()))
      s.session().runs().NextRunOn(tickets[run]["seed"].get<std::uint32_t>(), tickets[run], s.session().scene());
    std::string error;
    if (!bot.PlayRun(run + 1, error) || !s.session().runs().lastRecord()) {
      ADD_FAILURE() << "the bot's run left no record: " << error;
      break;
    }
    records.push_back(*s.session().runs().lastRecord());
  }
  return records;
}

// A PostgreSQL 15 cluster for the whole test program, made on first use in a temporary folder and
// stopped at its end. Each caller gets a database of its own.
class PostgresCluster {
 public:
  static PostgresCluster* Get() {
    static std::unique_ptr<PostgresCluster> cluster = [] {
      auto c = std::unique_ptr<PostgresCluster>(new PostgresCluster());
      if (!c->Start()) c.reset();
      return c;
    }();
    return cluster.get();
  }
  ~PostgresCluster() { Stop(); }

  // A fresh, empty database's URL.
  std::string NewDatabase() {
    static int counter = 0;
    const std::string name = "lanewise_test_" + std::to_string(++counter);
    As({bin_ + "/createdb", "-h", "127.0.0.1", "-p", std::to_string(port_), "-U", user_, name});
    return Url(name);
  }
  std::string Url(const std::string& database) const {
    return "postgresql://" + user_ + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
  }
  // The database server itself, stopped and started again (its data kept).
  bool StopServer() { return As({bin_ + "/pg_ctl", "-D", data_, "-m", "immediate", "-w", "stop"}) == 0; }
  bool StartServer() {
    return As({bin_ + "/pg_ctl", "-D", data_, "-l", data_ + "/server.log", "-w", "-t", "30", "-o",
               "-p " + std::to_string(port_) + " -k " + folder_ + " -c listen_addresses=127.0.0.1 -c fsync=off",
               "start"}) == 0;
  }
  const std::string& failure() const { return failure_; }

  static std::string WhyNone() {
    return fs::exists("/usr/lib/postgresql/15/bin/initdb")
               ? "the PostgreSQL cluster could not be started (see the test log)"
               : "PostgreSQL 15 is not installed (scripts/deps.sh installs it)";
  }

 private:
  PostgresCluster() = default;

  int As(const std::vector<std::string>& args) {
    if (::geteuid() != 0) return RunCommand(args, folder_ + "/commands.log");
    // initdb and postgres refuse to run as root: the cluster belongs to "nobody".
    std::vector<std::string> full{"runuser", "-u", user_, "--"};
    full.insert(full.end(), args.begin(), args.end());
    return RunCommand(full, folder_ + "/commands.log");
  }

  bool Start() {
    bin_ = "/usr/lib/postgresql/15/bin";
    if (!fs::exists(bin_ + "/initdb")) return false;
    std::random_device rd;
    folder_ = (fs::temp_directory_path() / ("lanewise-pg-" + std::to_string(rd()))).string();
    fs::create_directories(folder_);
    data_ = folder_ + "/data";
    if (::geteuid() == 0) {
      user_ = "nobody";
      const passwd* pw = ::getpwnam(user_.c_str());
      if (!pw) return false;
      if (::chown(folder_.c_str(), pw->pw_uid, pw->pw_gid) != 0) return false;
    } else {
      const passwd* pw = ::getpwuid(::geteuid());
      user_ = pw ? pw->pw_name : "postgres";
    }
    if (As({bin_ + "/initdb", "-D", data_, "-U", user_, "--auth=trust", "-E", "UTF8", "--no-sync"}) != 0) return false;
    // A port of our own: tried until one is free.
    std::mt19937 pick(rd());
    for (int attempt = 0; attempt < 10; ++attempt) {
      port_ = 20000 + static_cast<int>(pick() % 20000);
      if (StartServer()) return true;
    }
    return false;
  }
  void Stop() {
    if (!data_.empty()) As({bin_ + "/pg_ctl", "-D", data_, "-m", "immediate", "-w", "stop"});
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }

  std::string bin_, folder_, data_, user_, failure_;
  int port_ = 0;
};

// The engines every store test runs on.
enum class Engine { Sqlite, Postgres };

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

// A fresh database of the engine, as --database takes it; empty (with the test skipped by the
// caller) when the engine is not there. `folder` holds the SQLite file.
inline std::string DatabaseFor(Engine engine, const fs::path& folder) {
  if (engine == Engine::Sqlite) return "sqlite:" + (folder / "server.db").string();
  PostgresCluster* cluster = PostgresCluster::Get();
  return cluster ? cluster->NewDatabase() : "";
}

}  // namespace lw::testing
