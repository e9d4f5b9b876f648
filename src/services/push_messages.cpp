#include "services/push_messages.h"

#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace lw {

void PushMessages::Start() {
  const Services& services = scene().services();
  // Not waited for: the game starts while the platform checks itself.
  if (AppPlatform* platform = services.appPlatform)
    platform->CheckAndFixDependenciesAsync(
        [platform](DependencyStatus status) { OnDependenciesChecked(platform, status); });
  if (Messaging* messaging = services.messaging) {
    messaging->SubscribeTokenReceived(&PushMessages::OnTokenReceived);
    messaging->SubscribeMessageReceived(&PushMessages::OnMessageReceived);
  }
}

void PushMessages::OnDependenciesChecked(AppPlatform* platform, DependencyStatus status) {
  if (status == DependencyStatus::Available) {
    platform->DefaultInstance();  // asked for so that the platform sets itself up; not kept
    return;
  }
  log::Error(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
}

void PushMessages::OnTokenReceived(const TokenReceivedEvent& /*token*/) {
  log::Info("Received Registration Token: (kept private)");
}

void PushMessages::OnMessageReceived(const MessageReceivedEvent& message) {
  log::Info("Received a new message from: " + message.message.from);
}

}  // namespace lw
