// The outside services the game reaches through the scene. Each pointer is non-owning and may be
// null (the service is missing: the calls that need it are skipped). app/ chooses the
// implementations: the SDL and local backends in the game, recording fakes in tests.
// The scene owns this table; whoever provides a service attaches it with Attach and keeps the
// handle for as long as the service lives, so that no pointer outlives what it points at.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/scoped_handle.h"

namespace lw {

class UrlOpener;
class ScreenCapture;
class MainThreadQueue;
class AdService;
class GamesService;
class CustomEventAnalytics;
class CounterAnalytics;
class AppPlatform;
class Messaging;
class ShareSheet;
class ReviewService;
class Clipboard;
class Notices;

struct Services {
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Points `slot` at `service` until the handle goes; the slot then gets back what it held
  // before, unless something else was attached over it meanwhile (attachments to one slot end
  // in the reverse order of their start). A handle that outlives this table does nothing.
  template <class T>
  [[nodiscard]] ScopedHandle Attach(T* Services::*slot, std::type_identity_t<T>* service) {
    T* previous = std::exchange(this->*slot, service);
    return ScopedHandle([alive = std::weak_ptr<void>(alive_), this, slot, service, previous] {
      if (!alive.expired() && this->*slot == service) this->*slot = previous;
    });
  }

  UrlOpener* urls = nullptr;
  ScreenCapture* capture = nullptr;
  // Where the Space key's screen captures go (<data folder>/captures).
  std::string captureFolder = "captures";
  // The date and time (seconds since 1970) at which the game's clock started: a capture is named
  // after it plus the game's time. A replay sets the recording's (`service clock`), so that it
  // names its captures alike.
  std::int64_t clockStartedAt = 0;

  // The online services (platform/ads.h, games_service.h, analytics.h, messaging.h,
  // share_sheet.h, review.h).
  AdService* ads = nullptr;
  GamesService* games = nullptr;
  CustomEventAnalytics* customEvents = nullptr;
  CounterAnalytics* counters = nullptr;
  AppPlatform* appPlatform = nullptr;
  Messaging* messaging = nullptr;
  ShareSheet* shareSheet = nullptr;
  ReviewService* review = nullptr;
  // Where services hand work to the main thread; whoever owns the services runs it once a frame.
  MainThreadQueue* mainThread = nullptr;
  // The desktop's clipboard (set by the window); the local share sheet falls back to a copy in
  // memory without one.
  Clipboard* clipboard = nullptr;
  // Short notes to the player over the game (platform/notices.h).
  Notices* notices = nullptr;
  // The app's temporary cache folder (the shared screenshot goes there).
  std::string cacheFolder = "cache";
  // Set by the menu's QUIT, where the game can be left that way (the desktop): whoever runs the
  // frames ends the session, which keeps everything as closing the window would.
  bool quitAsked = false;

 private:
  std::shared_ptr<void> alive_ = std::make_shared<char>();
};

}  // namespace lw
