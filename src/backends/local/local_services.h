// Every offline service of a desktop session, owned by one component of the scene so that they
// live exactly as long as the scene, and stepped by it once a frame: it runs the work the
// services handed to the main thread, then lets the timed ones (advert loads and countdown,
// review requests, the share note) move on. Created after the scene is assembled, its object
// comes last, so its step follows every game component's Update.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/local/background_writer.h"
#include "backends/local/local_ads.h"
#include "backends/local/local_analytics.h"
#include "backends/local/local_app_platform.h"
#include "backends/local/local_games_service.h"
#include "backends/local/local_games_store.h"
#include "backends/local/local_notices.h"
#include "backends/local/local_review.h"
#include "backends/local/local_share_sheet.h"
#include "backends/local/memory_clipboard.h"
#include "platform/component.h"
#include "platform/main_thread_queue.h"
#include "platform/scoped_handle.h"

namespace lw::local {

struct LocalServicesOptions {
  std::filesystem::path dataFolder;
  std::filesystem::path cacheFolder;
  GamesCatalogue catalogue;
  // The local player's profile name on a first launch.
  std::string player = "Player";
  // What the review dialog's "Rate" opens.
  std::string storePage;
};

class LocalServices final : public Component {
 public:
  // Makes the services' object in `scene` (after its assembly) and points the scene's services
  // at them.
  static LocalServices& AttachTo(Scene& scene, const LocalServicesOptions& options);

  explicit LocalServices(const LocalServicesOptions& options) : options_(options) {}
  ~LocalServices() override;

  void Update() override;

  LocalAdService& ads() { return *ads_; }
  LocalGamesService& games() { return *games_; }
  LocalAnalytics& analytics() { return *analytics_; }
  LocalAppPlatform& platform() { return *platform_; }
  LocalShareSheet& shareSheet() { return *shareSheet_; }
  LocalReviewService& review() { return *review_; }
  LocalNotices& notices() { return *notices_; }
  MemoryClipboard& memoryClipboard() { return clipboard_; }
  MainThreadQueue& mainThread() { return queue_; }
  // Waits for the files and the messaging thread (tests, the console's dump).
  void Flush();

 private:
  void Build(Scene& scene);

  LocalServicesOptions options_;
  MainThreadQueue queue_;
  MemoryClipboard clipboard_;
  // Declared before the services, so that it goes after them: they may still hand it lines.
  std::unique_ptr<BackgroundWriter> writer_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<LocalGamesStore> gamesStore_;
  std::unique_ptr<LocalGamesService> games_;
  std::unique_ptr<LocalAdService> ads_;
  std::unique_ptr<LocalShareSheet> shareSheet_;
  std::unique_ptr<LocalReviewService> review_;
  std::unique_ptr<LocalNotices> notices_;
  // Declared after the other services, so that its messaging thread stops before they go.
  std::unique_ptr<LocalAppPlatform> platform_;
  // Last, so that the scene stops reaching the services before any of them goes.
  std::vector<ScopedHandle> attached_;
};

}  // namespace lw::local
