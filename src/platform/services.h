// The outside services the game reaches through the scene. Each pointer is non-owning and may be
// null (the service is missing: the calls that need it are skipped). app/ chooses the
// implementations: the SDL and local backends in the game, recording fakes in tests.
#pragma once

#include <string>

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

struct Services {
  UrlOpener* urls = nullptr;
  ScreenCapture* capture = nullptr;
  // Where the Space key's screen captures go (<data folder>/captures).
  std::string captureFolder = "captures";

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
  // The app's temporary cache folder (the shared screenshot goes there).
  std::string cacheFolder = "cache";
};

}  // namespace lw
