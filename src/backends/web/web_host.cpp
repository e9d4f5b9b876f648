// The browser's answers to what a session takes from its machine (app/host.h).
#include <cstdlib>

#include "app/host.h"
#include "backends/web/web_store.h"

namespace lw::host {

namespace {
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  return "/";
}
}  // namespace

std::filesystem::path DefaultDataFolder() { return HomeFolder() / ".local" / "share" / "lanewise"; }

std::filesystem::path DefaultCacheFolder() { return HomeFolder() / ".cache" / "lanewise"; }

// A page has no lock files; two tabs of the game share their saved game the way two tabs share
// any site's storage (the last commit wins).
HoldResult HoldDataFolder(const std::filesystem::path&) { return {}; }

OpenedStore OpenStore(const std::filesystem::path& folder, const std::string&) {
  return {web::WebStore::Open(folder.string()), {}};
}

bool SeedStore(const std::filesystem::path& folder, const std::map<std::string, std::int32_t>& prefs) {
  auto store = web::WebStore::Open(folder.string());
  for (const auto& [key, value] : prefs) store->SetInt(key, value);
  return store->Commit();
}

// Drawing is the page's canvas; a headless session under Node has none.
std::unique_ptr<ScreenCapture> HeadlessCapture(const Scene&, std::function<std::pair<int, int>()>) { return nullptr; }

}  // namespace lw::host
