#include "services/firebase_code_file.h"

#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace lw {

void FirebaseCodeFile::Start() {
  const Services& services = scene().services();
  // Not waited for: the game starts while the platform checks itself.
  if (AppPlatform* platform = services.appPlatform)
    platform->CheckAndFixDependenciesAsync(
        [platform](DependencyStatus status) { OnDependenciesChecked(platform, status); });
  if (Messaging* messaging = services.messaging) {
    messaging->SubscribeTokenReceived(&FirebaseCodeFile::OnTokenReceived);
    messaging->SubscribeMessageReceived(&FirebaseCodeFile::OnMessageReceived);
  }
}

void FirebaseCodeFile::OnDependenciesChecked(AppPlatform* platform, DependencyStatus status) {
  if (status == DependencyStatus::Available) {
    platform->DefaultInstance();  // asked for so that the platform sets itself up; not kept
    return;
  }
  Log::Error(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
}

void FirebaseCodeFile::OnTokenReceived(const TokenReceivedEvent& /*token*/) {
  Log::Info("Received Registration Token: (kept private)");
}

void FirebaseCodeFile::OnMessageReceived(const MessageReceivedEvent& message) {
  Log::Info("Received a new message from: " + message.message.from);
}

}  // namespace lw
