/*
 * Opens the brand panel's outside pages and sends a counter event for each. Store pages are put
 * together from the store host and a package name or developer id, while the others come whole
 * from the configuration.
 */
#include <string>

#include "frame/configuration.h"
#include "garage/my_script.h"
#include "platform/analytics.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/url_opener.h"

namespace lw {

namespace {
std::string StoreDetailsPage(const char* package) {
  return std::string(config::kStoreHost) + "/store/apps/details?id=" + package;
}
std::string DeveloperPage() { return std::string(config::kStoreHost) + "/store/apps/dev?id=" + config::kDeveloperId; }

// The event is sent whatever the opener does: it reports nothing back.
void OpenAndCount(Scene& scene, const std::string& address, const char* event) {
  // Either service may be absent without holding up the other.
  if (UrlOpener* urls = scene.services().urls) urls->Open(address);
  if (CounterAnalytics* counters = scene.services().counters) counters->LogEvent(event, "Opened", 1);
}
}  // namespace

void MyScript::Instagram() { OpenAndCount(scene(), config::kInstagramPage, "Instagram"); }
void MyScript::Moonvale() { OpenAndCount(scene(), config::kMakerWebsite, "Moonvale"); }
void MyScript::Farrowgate() { OpenAndCount(scene(), StoreDetailsPage(config::kFarrowgatePackage), "Farrowgate"); }
void MyScript::Pebblewit() { OpenAndCount(scene(), StoreDetailsPage(config::kPebblewitPackage), "Pebblewit"); }
void MyScript::GooglePlayPage() { OpenAndCount(scene(), DeveloperPage(), "GooglePlayPage"); }

// Flips the panel's own flag, so under a hidden parent a call still changes it, though nothing
// shows until the parent does.
void MyScript::OpenMoonvale() {
  if (MoonvalePanel) MoonvalePanel->SetActive(!MoonvalePanel->activeSelf());
}

}  // namespace lw
