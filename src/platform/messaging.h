// What the game needs of its app platform: a check of the dependencies its services need on
// this device, the default app instance, and the push-messaging service's two events.
//
// Threads: unlike every other service, these may call back on any thread, at any time, also
// while a frame runs. Continuations and handlers given here must therefore touch no game state;
// the game's handlers only write to the development log, which takes lines from any thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace lw {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// "Available", "UnavailableMissing", ...
const char* DependencyStatusName(DependencyStatus status);

// The platform's default app; the game asks for it and does not keep it.
struct AppInstance {
  std::string name;
};

class AppPlatform {
 public:
  virtual ~AppPlatform() = default;
  // Starts the check (and fixes what it can); `continuation` gets the status when it completes,
  // on whatever thread the platform completes it on. Never waits.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  // Null when the platform cannot give one.
  virtual const AppInstance* DefaultInstance() = 0;
};

struct TokenReceivedEvent {
  // The registration token of this installation. Private to the installation: never logged.
  std::string token;
};

struct PushMessage {
  std::string from;  // the sender field
  std::string messageId;
  std::map<std::string, std::string> data;
  std::string notificationTitle;
  std::string notificationBody;
};

struct MessageReceivedEvent {
  PushMessage message;
};

class Messaging {
 public:
  virtual ~Messaging() = default;
  // The game relies on these subscriptions alone to receive messages. Handlers may be called on
  // any thread (see above) and must stay callable as long as the service lives.
  virtual void SubscribeTokenReceived(std::function<void(const TokenReceivedEvent&)> handler) = 0;
  virtual void SubscribeMessageReceived(std::function<void(const MessageReceivedEvent&)> handler) = 0;
};

}  // namespace lw
