/*
 * Creates the offline services, attaches them to the scene and steps them once a frame. AttachTo
 * adds the component, has Build make the services, and only then attaches their pointers, keeping
 * the handles in the component.
 */
#include "backends/local/local_services.h"

#include "platform/scene.h"

namespace lw::local {

LocalServices& LocalServices::AttachTo(Scene& scene, const LocalServicesOptions& options) {
  GameObject& object = scene.CreateObject("LocalServices");
  object.listed = false;
  auto& local = object.AddComponent<LocalServices>(options);
  // Must come before the attaching below and the first Update: until Build runs, the service
  // pointers are null.
  local.Build(scene);
  Services& services = scene.services();
  auto& attached = local.attached_;
  attached.push_back(services.Attach(&Services::ads, local.ads_.get()));
  attached.push_back(services.Attach(&Services::games, local.games_.get()));
  // One analytics object serves both custom events and counters.
  attached.push_back(services.Attach(&Services::customEvents, local.analytics_.get()));
  attached.push_back(services.Attach(&Services::counters, local.analytics_.get()));
  attached.push_back(services.Attach(&Services::appPlatform, local.platform_.get()));
  attached.push_back(services.Attach(&Services::messaging, local.platform_.get()));
  attached.push_back(services.Attach(&Services::shareSheet, local.shareSheet_.get()));
  attached.push_back(services.Attach(&Services::review, local.review_.get()));
  attached.push_back(services.Attach(&Services::notices, local.notices_.get()));
  attached.push_back(services.Attach(&Services::mainThread, &local.queue_));
  services.cacheFolder = options.cacheFolder.string();
  return local;
}

void LocalServices::Build(Scene& scene) {
  // Built first because analytics and the games store take a reference to it; the store in turn
  // must exist before the games service.
  writer_ = std::make_unique<BackgroundWriter>();
  analytics_ = std::make_unique<LocalAnalytics>(*writer_, options_.dataFolder / LocalAnalytics::kFileName);
  gamesStore_ = std::make_unique<LocalGamesStore>(*writer_, options_.dataFolder / LocalGamesStore::kFileName,
                                                  options_.player);
  games_ = std::make_unique<LocalGamesService>(scene, queue_, *gamesStore_, options_.catalogue);
  ads_ = std::make_unique<LocalAdService>(scene, queue_);
  platform_ = std::make_unique<LocalAppPlatform>(options_.dataFolder / LocalAppPlatform::kTokenFileName);
  shareSheet_ = std::make_unique<LocalShareSheet>(scene, queue_, clipboard_);
  review_ = std::make_unique<LocalReviewService>(scene, options_.storePage);
  notices_ = std::make_unique<LocalNotices>(scene);
}

LocalServices::~LocalServices() {
  // Work handed to the main thread may name the services: it goes first. The members then go in
  // the order their declarations give (local_services.h).
  queue_.Clear();
}

void LocalServices::Update() {
  // Queued work runs before the timed steps, so whatever a Tick below adds to the queue waits for
  // the next Update.
  queue_.RunPending();
  ads_->Tick();
  review_->Tick();
  shareSheet_->Tick();
  notices_->Tick();
}

void LocalServices::Flush() {
  // The platform is built without the shared writer, so it has to be waited for separately.
  platform_->Flush();
  writer_->Flush();
}

}  // namespace lw::local
