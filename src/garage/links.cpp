/*
 * Opens web pages outside the game and counts each press. An address is a fixed setting or is
 * built from the store host and an id, and OpenAndCount takes it with the event name to the
 * scene's services. The panel toggle stands apart: it opens no page and sends no event.
 */
#include <string>

#include "frame/configuration.h"
#include "garage/garage.h"
#include "platform/analytics.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/url_opener.h"

namespace lw {

namespace {
std::string StoreDetailsPage(const char* package) {
  // A package "a.b" gives the host followed by /store/apps/details?id=a.b.
  return std::string(config::kStoreHost) + "/store/apps/details?id=" + package;
}
std::string DeveloperPage() { return std::string(config::kStoreHost) + "/store/apps/dev?id=" + config::kDeveloperId; }

// The event is sent whatever the opener does: it reports nothing back.
void OpenAndCount(Scene& scene, const std::string& address, const char* event) {
  // Either service may be null; the other one still does its step.
  if (UrlOpener* urls = scene.services().urls) urls->Open(address);
  if (CounterAnalytics* counters = scene.services().counters) counters->LogEvent(event, "Opened", 1);
}
}  // namespace

void Garage::OpenPhotoPage() { OpenAndCount(scene(), config::kPhotoPage, "Instagram"); }
void Garage::OpenMakerWebsite() { OpenAndCount(scene(), config::kMakerWebsite, "Moonvale"); }
void Garage::OpenFarrowgatePage() { OpenAndCount(scene(), StoreDetailsPage(config::kFarrowgatePackage), "Farrowgate"); }
void Garage::OpenPebblewitPage() { OpenAndCount(scene(), StoreDetailsPage(config::kPebblewitPackage), "Pebblewit"); }
void Garage::OpenStorePage() { OpenAndCount(scene(), DeveloperPage(), "GooglePlayPage"); }

void Garage::ToggleOurGames() {
  if (ourGamesPanel) ourGamesPanel->SetActive(!ourGamesPanel->activeSelf());
}

}  // namespace lw
