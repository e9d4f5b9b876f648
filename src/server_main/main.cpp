// lanewise-server: the games server (src/server/). Opens the store, starts the verification
// workers and answers HTTP until SIGINT or SIGTERM.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "server/api.h"
#include "server/crypto.h"
#include "server/open_store.h"
#include "server/server_options.h"

namespace {

namespace fs = std::filesystem;
using namespace lw::server;

// Null until the port is bound; a signal handler gets no argument of ours, so it finds the server
// here.
httplib::Server* running = nullptr;

void Stop(int) {
  if (running) running->stop();
}

// A variable that is set but empty counts as unset; with HOME=/home/u the result is
// /home/u/.local/share/lanewise-server.
fs::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "lanewise-server";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/lanewise-server";
  return fs::current_path() / "lanewise-server-data";
}

// The build's site: beside the program, or the browser build's beside its build folder, or the
// installed one.
fs::path FindSite(const std::string& given) {
  // A folder named by the user is taken as it is, without looking for index.html.
  if (!given.empty()) return given;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
  // For a program in /opt/lw/build these are /opt/lw/build/site, /opt/lw/build-web/site and
  // /opt/lw/share/lanewise/site; the first with an index.html wins.
  for (const fs::path& candidate :
       {self / "site", self / ".." / "build-web" / "site", self / ".." / "share/lanewise/site"})
    if (fs::is_regular_file(candidate / "index.html", ec)) return fs::weakly_canonical(candidate, ec);
  // An empty path makes main start without a site.
  return {};
}

// The ticket key: read from its file, or made (32 random bytes, owner only) on first start.
std::optional<std::string> TicketKey(const fs::path& file, std::string& error) {
  std::ifstream in(file);
  if (in) {
    std::string key;
    // Only the first line is the key, so the newline written below never becomes part of it.
    std::getline(in, key);
    if (key.size() < 32) {
      error = file.string() + " holds too short a key (at least 32 characters)";
      return std::nullopt;
    }
    return key;
  }
  const std::string key = RandomHex(32);
  // O_EXCL makes this fail when the file exists but could not be read above: replacing the key
  // would make every ticket signed with the old one fail its check.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // The extra byte is the newline. A short write or a failed flush stops the start, rather than
  // signing tickets with a key the next start might not find.
  if (fd < 0 || ::write(fd, (key + "\n").data(), key.size() + 1) != static_cast<ssize_t>(key.size() + 1) ||
      ::fsync(fd) != 0) {
    if (fd >= 0) ::close(fd);
    error = "cannot write the ticket key " + file.string();
    return std::nullopt;
  }
  ::close(fd);
  return key;
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  if (auto code = ParseServerOptions(argc, argv, options)) return *code;
  // The last colon, since an IPv6 host has its own: "[::1]:8080" splits into "[::1]" and 8080.
  const auto colon = options.listen.rfind(':');
  // Stays -1 when there is no colon or stoi throws, so the range test below catches those cases
  // too.
  int port = -1;
  try {
    if (colon != std::string::npos) port = std::stoi(options.listen.substr(colon + 1));
  } catch (const std::exception&) {
  }
  if (port < 0 || port > 65535) {
    std::fprintf(stderr, "lanewise-server: --listen takes HOST:PORT, not %s\n", options.listen.c_str());
    return 2;
  }
  std::string host = options.listen.substr(0, colon);
  // The brackets only set the address apart from the port; "[::1]" is bound as "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);

  const fs::path data = options.dataDir.empty() ? DefaultDataFolder() : fs::path(options.dataDir);
  std::error_code ec;
  fs::create_directories(data, ec);
  // Sets mode 0700 on a folder that already existed as well; by default the ticket key and the
  // database both live here.
  fs::permissions(data, fs::perms::owner_all, ec);
  std::string error;
  const auto key = TicketKey(options.ticketKeyFile.empty() ? data / "ticket.key" : fs::path(options.ticketKeyFile),
                             error);
  if (!key) {
    std::fprintf(stderr, "lanewise-server: %s\n", error.c_str());
    return 1;
  }
  const std::string database = options.database.empty() ? "sqlite:" + (data / "lanewise-server.db").string()
                                                        : options.database;
  std::unique_ptr<Store> store = OpenStore(database, error);
  if (!store) {
    std::fprintf(stderr, "lanewise-server: %s\n", error.c_str());
    return 1;
  }

  // hardware_concurrency may return 0 when the count is unknown; the pool needs at least one
  // worker, or no future would ever be fulfilled.
  const int workers = options.workers > 0 ? options.workers : std::max(1u, std::thread::hardware_concurrency());
  // Locals are destroyed in reverse order, so the store, the pool and the signer must stay
  // declared before the Api and the HTTP server that work with them.
  VerifierPool verifiers(workers, static_cast<std::size_t>(options.queue));
  TicketSigner tickets(*key);
  Metrics metrics;
  const fs::path siteFolder = FindSite(options.site);
  std::unique_ptr<Site> site = siteFolder.empty() ? nullptr : std::make_unique<Site>(siteFolder);
  Api api(*store, verifiers, tickets, site.get(), metrics, options.limits,
          [] { return static_cast<std::int64_t>(std::time(nullptr)); });

  httplib::Server http;
  const int threads = options.httpThreads;
  // The server takes ownership of the pool returned here and deletes it when listening ends.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http.set_payload_max_length(lw::kMaxRecordBytes + 4096);
  http.set_read_timeout(options.requestSeconds, 0);
  http.set_write_timeout(options.requestSeconds, 0);
  http.set_keep_alive_timeout(5);
  // Without these a keep-alive client waits out the kernel's delayed acknowledgement on every
  // answer (tens of milliseconds), and reconnects every fifth request.
  http.set_tcp_nodelay(true);
  http.set_keep_alive_max_count(10000);
  api.Mount(http);

  // Port 0: any free port, named in the first log line (the tests start servers so).
  if (port == 0) {
    port = http.bind_to_any_port(host);
  } else if (!http.bind_to_port(host, port)) {
    port = -1;
  }
  // Covers both branches: bind_to_any_port gives a negative number when it fails.
  if (port <= 0) {
    std::fprintf(stderr, "lanewise-server: cannot listen on %s\n", options.listen.c_str());
    return 1;
  }
  // Set before the handlers are installed, so Stop finds the server from the first signal it
  // receives.
  running = &http;
  signal(SIGINT, Stop);
  signal(SIGTERM, Stop);
  // Writing to a connection the client has closed would otherwise end the whole process; ignored,
  // it is just a failed write.
  signal(SIGPIPE, SIG_IGN);
  std::fprintf(stderr, "[info] lanewise-server listens on http://%s:%d/ (database %s, %d verification workers%s%s)\n",
               host.c_str(), port, RedactedDatabase(database).c_str(), workers, site ? ", site " : ", no site",
               site ? siteFolder.c_str() : "");
  // Blocks until Stop is called; after that main returns and the pool's destructor finishes the
  // queued plays, so the process can outlast the last log line.
  http.listen_after_bind();
  std::fprintf(stderr, "[info] lanewise-server stopped\n");
  return 0;
}
