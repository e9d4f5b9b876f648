// Registers with the app platform's push messaging and notes in the development log that a
// registration token or a message arrived. The handlers may run on any thread, so they are
// static: they touch nothing but the log, which takes lines from any thread, and they stay
// callable however long the messaging service outlives this component.
#pragma once

#include "platform/component.h"
#include "platform/messaging.h"

namespace lw {

class PushMessages : public Component {
 public:
  void Start() override;

  // The token itself is never written anywhere.
  static void OnTokenReceived(const TokenReceivedEvent& token);
  static void OnMessageReceived(const MessageReceivedEvent& message);

 private:
  static void OnDependenciesChecked(AppPlatform* platform, DependencyStatus status);
};

}  // namespace lw
