/*
 * Answers dependency checks and delivers messaging tokens and messages on the machine itself,
 * running the callbacks as worker jobs. State shared between threads is read and changed under
 * mutex_, and handlers are called after it is released. A token is parked in unsaved_ by
 * KeepTokenSoon and written by KeepToken, either in a job or from the destructor.
 */
#include "backends/local/local_app_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/log.h"
#include "platform/owner_only_file.h"

namespace lw::local {

namespace {
// A fresh installation token: random, so that nothing about the player can be read from it.
std::string NewToken() {
  std::random_device device;
  std::string token = "local:";
  static constexpr char kDigits[] = "0123456789abcdef";
  // Each digit carries 4 random bits, so the 64 digits hold 256.
  for (int i = 0; i < 64; ++i) token += kDigits[device() % 16];
  return token;
}

// The installation's token from an earlier launch; empty when there is none. A token file with
// wider rights than the owner's is narrowed; one that is a symbolic link is not read (a fresh
// token replaces the link itself).
std::string KeptToken(const std::filesystem::path& file) {
  if (file.empty()) return {};
  const int fd = OpenOwnerOnly(file, O_RDONLY);
  if (fd < 0) {
    // A missing file is the normal first launch and is not logged.
    if (errno != ENOENT)
      log::Error("The messaging token file " + file.string() + " cannot be read (" + FileErrorText(errno) +
                 "); a new token replaces it");
    return {};
  }
  std::string text;
  char buffer[256];
  // Reading stops at the end of the file, on an error, or once about 4096 characters are held, so
  // an oversized file is not loaded whole.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  // Keeps the first line only; without a newline, find gives npos and the whole text stays. An
  // empty result makes the constructor create a new token.
  return text.substr(0, text.find('\n'));
}
}  // namespace

LocalAppPlatform::LocalAppPlatform(std::filesystem::path tokenFile)
    : tokenFile_(std::move(tokenFile)), token_(KeptToken(tokenFile_)) {
  if (token_.empty()) {
    token_ = NewToken();
    KeepTokenSoon(token_);
  }
}

void LocalAppPlatform::KeepTokenSoon(const std::string& token) {
  if (tokenFile_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    // A newer token overwrites one still waiting. If two arrive before the worker gets to them,
    // the first job writes the second token and the second job finds nothing to do.
    unsaved_ = token;
  }
  Post([this] { KeepToken(); });
}

void LocalAppPlatform::KeepToken() {
  std::optional<std::string> token;
  {
    std::lock_guard lock(mutex_);
    // Takes the token and empties the slot in one step under the lock; the slow file work then
    // runs without holding it.
    token.swap(unsaved_);
  }
  if (!token) return;  // a later job, or the destructor, wrote it already
  std::error_code ec;
  if (tokenFile_.has_parent_path()) std::filesystem::create_directories(tokenFile_.parent_path(), ec);
  std::string error;
  if (!ReplaceOwnerOnly(tokenFile_, *token + "\n", SystemWrite(), error))
    log::Error("The messaging token cannot be kept: " + error);
}

LocalAppPlatform::~LocalAppPlatform() {
  // The worker stops before the last KeepToken. A token whose job did not run is still in unsaved_
  // and is written by that call.
  worker_.Stop();
  // A session that ends right after a token came still keeps it.
  KeepToken();
}

void LocalAppPlatform::Post(std::function<void()> job) { worker_.Post(std::move(job)); }

void LocalAppPlatform::Flush() { worker_.Flush(); }

void LocalAppPlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  Post([this, continuation = std::move(continuation)] {
    DependencyStatus status;
    {
      // The status is read when the job runs, so a SetUnavailable made after the request but
      // before the job still counts.
      std::lock_guard lock(mutex_);
      status = status_;
    }
    if (continuation) continuation(status);
  });
}

const AppInstance* LocalAppPlatform::DefaultInstance() { return &instance_; }

void LocalAppPlatform::SetUnavailable(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void LocalAppPlatform::SubscribeTokenReceived(std::function<void(const TokenReceivedEvent&)> handler) {
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    tokenHandlers_.push_back(std::move(handler));
    // Only the first subscription triggers the initial send. The flag is tested and set under one
    // lock, so two threads subscribing together cannot both be first.
    first = !tokenIssued_;
    tokenIssued_ = true;
  }
  // The installation registers once someone listens for its token.
  if (first)
    Post([this] {
      std::string token;
      {
        std::lock_guard lock(mutex_);
        token = token_;
      }
      SendToken(token);
    });
}

void LocalAppPlatform::SubscribeMessageReceived(std::function<void(const MessageReceivedEvent&)> handler) {
  std::vector<PushMessage> waiting;
  {
    std::lock_guard lock(mutex_);
    messageHandlers_.push_back(std::move(handler));
    // The swap hands the backlog to one subscriber and leaves the list empty, so no waiting
    // message is posted twice.
    waiting.swap(waiting_);
  }
  for (auto& message : waiting) Post([this, message] { SendMessage(message); });
}

void LocalAppPlatform::DeliverToken(const std::string& token) {
  bool issued = false;
  {
    std::lock_guard lock(mutex_);
    token_ = token;
    // Before anyone has subscribed the token is just stored, and the first subscription sends it.
    issued = tokenIssued_;
  }
  KeepTokenSoon(token);
  if (issued) Post([this, token] { SendToken(token); });
}

void LocalAppPlatform::DeliverMessage(const std::string& sender) {
  PushMessage message;
  message.from = sender;
  message.notificationTitle = "Lanewise";
  message.notificationBody = "A message from " + sender;
  {
    std::lock_guard lock(mutex_);
    message.messageId = "local-" + std::to_string(++messagesSent_);
    // The check and the push share one lock with the swap in SubscribeMessageReceived. A message
    // therefore either joins the backlog before the swap or sees the new handler, and cannot be
    // stranded between the two.
    if (messageHandlers_.empty()) {
      waiting_.push_back(std::move(message));
      return;
    }
  }
  Post([this, message] { SendMessage(message); });
}

void LocalAppPlatform::SendToken(const std::string& token) {
  std::vector<TokenHandler> handlers;
  {
    std::lock_guard lock(mutex_);
    // Works on a copy, so a handler may subscribe another one without deadlocking on the mutex or
    // upsetting the loop.
    handlers = tokenHandlers_;
  }
  const TokenReceivedEvent event{token};
  for (const auto& handler : handlers) handler(event);
}

void LocalAppPlatform::SendMessage(const PushMessage& message) {
  std::vector<MessageHandler> handlers;
  {
    std::lock_guard lock(mutex_);
    // Copied when the job runs, so handlers added after the message was posted receive it too.
    handlers = messageHandlers_;
  }
  const MessageReceivedEvent event{message};
  for (const auto& handler : handlers) handler(event);
}

}  // namespace lw::local
