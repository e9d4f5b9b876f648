#include "backends/local/local_services.h"

#include "platform/scene.h"

namespace lw::local {

LocalServices& LocalServices::AttachTo(Scene& scene, const LocalServicesOptions& options) {
  GameObject& object = scene.CreateObject("LocalServices");
  object.listed = false;
  auto& local = object.AddComponent<LocalServices>(options);
  local.Build(scene);
  Services& services = scene.services();
  services.ads = local.ads_.get();
  services.games = local.games_.get();
  services.customEvents = local.analytics_.get();
  services.counters = local.analytics_.get();
  services.appPlatform = local.platform_.get();
  services.messaging = local.platform_.get();
  services.shareSheet = local.shareSheet_.get();
  services.review = local.review_.get();
  services.mainThread = &local.queue_;
  services.cacheFolder = options.cacheFolder.string();
  return local;
}

void LocalServices::Build(Scene& scene) {
  writer_ = std::make_unique<BackgroundWriter>();
  analytics_ = std::make_unique<LocalAnalytics>(*writer_, options_.dataFolder / LocalAnalytics::kFileName);
  gamesStore_ = std::make_unique<LocalGamesStore>(*writer_, options_.dataFolder / LocalGamesStore::kFileName,
                                                  options_.player);
  games_ = std::make_unique<LocalGamesService>(scene, queue_, *gamesStore_, options_.catalogue);
  ads_ = std::make_unique<LocalAdService>(scene, queue_);
  platform_ = std::make_unique<LocalAppPlatform>(options_.dataFolder / LocalAppPlatform::kTokenFileName);
  shareSheet_ = std::make_unique<LocalShareSheet>(scene, queue_, clipboard_);
  review_ = std::make_unique<LocalReviewService>(scene, options_.storePage);
}

LocalServices::~LocalServices() {
  // The scene goes with its services: nothing may reach them any more.
  Services& services = gameObject().scene().services();
  if (services.mainThread == &queue_) {
    services.ads = nullptr;
    services.games = nullptr;
    services.customEvents = nullptr;
    services.counters = nullptr;
    services.appPlatform = nullptr;
    services.messaging = nullptr;
    services.shareSheet = nullptr;
    services.review = nullptr;
    services.mainThread = nullptr;
  }
  queue_.Clear();
  // The messaging thread stops before the rest; the writer drains when it goes.
  platform_.reset();
}

void LocalServices::Update() {
  queue_.RunPending();
  ads_->Tick();
  review_->Tick();
  shareSheet_->Tick();
}

void LocalServices::Flush() {
  platform_->Flush();
  writer_->Flush();
}

}  // namespace lw::local
