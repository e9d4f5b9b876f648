// The app platform and its push messaging on a desktop, where no push network reaches the
// game. Everything it reports comes from a thread of its own, as a phone platform's would: the
// dependency check, the installation's registration token (issued once the first token handler
// subscribes) and messages handed in through the console. The token is private to the
// installation: it is kept in a file of its own in the data folder (readable by the player
// only, never written through a symbolic link, and written before the platform goes however
// soon that is), as a phone keeps it, and written to no log.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/messaging.h"
#include "platform/worker.h"

namespace lw::local {

class LocalAppPlatform final : public AppPlatform, public Messaging {
 public:
  static constexpr const char* kTokenFileName = "messaging_token";

  // `tokenFile`: where the installation's token is kept (empty: a new token each launch).
  explicit LocalAppPlatform(std::filesystem::path tokenFile = {});
  ~LocalAppPlatform() override;
  LocalAppPlatform(const LocalAppPlatform&) = delete;
  LocalAppPlatform& operator=(const LocalAppPlatform&) = delete;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  const AppInstance* DefaultInstance() override;
  void SubscribeTokenReceived(std::function<void(const TokenReceivedEvent&)> handler) override;
  void SubscribeMessageReceived(std::function<void(const MessageReceivedEvent&)> handler) override;

  // Checks from now on report the platform as unavailable.
  void SetUnavailable(DependencyStatus status = DependencyStatus::UnavailableOther);
  // A new registration token; before the first subscription it becomes the one issued then.
  void DeliverToken(const std::string& token);
  // A message from `sender`; one that arrives before anyone listens waits for the first
  // message handler.
  void DeliverMessage(const std::string& sender);
  // Waits until the platform's thread has done everything asked of it so far.
  void Flush();

 private:
  using TokenHandler = std::function<void(const TokenReceivedEvent&)>;
  using MessageHandler = std::function<void(const MessageReceivedEvent&)>;

  void Post(std::function<void()> job);
  // On the platform's thread.
  void SendToken(const std::string& token);
  void SendMessage(const PushMessage& message);
  // The token goes to its file on the platform's thread, or at the latest when the platform goes.
  void KeepTokenSoon(const std::string& token);
  void KeepToken();

  const std::filesystem::path tokenFile_;
  std::mutex mutex_;
  // Guarded by mutex_.
  DependencyStatus status_ = DependencyStatus::Available;
  std::string token_;
  std::optional<std::string> unsaved_;  // a token not yet in its file
  bool tokenIssued_ = false;
  std::vector<TokenHandler> tokenHandlers_;
  std::vector<MessageHandler> messageHandlers_;
  std::vector<PushMessage> waiting_;
  int messagesSent_ = 0;
  AppInstance instance_{"[DEFAULT]"};
  // Last: starts once everything above is ready, and stops first. What is still waiting when the
  // platform goes is dropped with it.
  Worker worker_{Worker::AtStop::Drop};
};

}  // namespace lw::local
