// The browser's answers to what a session takes from its machine (app/host.h).
#include <cstdlib>
#include <set>

#include "app/host.h"
#include "backends/web/page_hold.h"
#include "backends/web/web_store.h"
#include "platform/key_value_store.h"

namespace lw::web {

namespace {
std::set<std::string>& HeldFolders() {
  static std::set<std::string> folders;
  return folders;
}
}  // namespace

void MarkHeldElsewhere(const std::string& folder) { HeldFolders().insert(folder); }
bool HeldElsewhere(const std::string& folder) { return HeldFolders().count(folder) != 0; }

}  // namespace lw::web

namespace lw::host {

namespace {
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  return "/";
}
}  // namespace

std::filesystem::path DefaultDataFolder() { return HomeFolder() / ".local" / "share" / "lanewise"; }

std::filesystem::path DefaultCacheFolder() { return HomeFolder() / ".cache" / "lanewise"; }

// A page has no lock files: the page asked the browser for its hold before the session opened.
// A saved game that another tab holds is read and never written (the desktop's read-only way).
HoldResult HoldDataFolder(const std::filesystem::path& folder) {
  HoldResult result;
  if (web::HeldElsewhere(folder.string())) result.readOnlyBecause = web::kHeldElsewhereReason;
  return result;
}

OpenedStore OpenStore(const std::filesystem::path& folder, const std::string& readOnlyBecause) {
  // Before the hold's answer: where storage is blocked the browser refuses the hold too, and
  // "held elsewhere" would name the wrong cause. The game plays unsaved, as the desktop does
  // with a folder it cannot write.
  if (!web::WebStore::Usable()) {
    SaveNotice notice;
    notice.title = "Progress cannot be saved";
    notice.lines = {"this browser does not let the page keep data (site data is blocked or storage is full)",
                    kNotSavedThisSession};
    return {std::make_unique<MemoryStore>(), std::move(notice)};
  }
  std::unique_ptr<web::WebStore> store = web::WebStore::Open(folder.string());
  if (readOnlyBecause.empty()) return {std::move(store), {}};
  const std::map<std::string, std::int32_t> values = store->All();
  SaveNotice notice;
  notice.title = "Saved game held elsewhere";
  notice.lines = {readOnlyBecause, SavedValuesWere(values.size(), "loaded"), kNotSavedThisSession};
  return {std::make_unique<MemoryStore>(values, false), std::move(notice)};
}

bool SeedStore(const std::filesystem::path& folder, const std::map<std::string, std::int32_t>& prefs) {
  auto store = web::WebStore::Open(folder.string());
  for (const auto& [key, value] : prefs) store->SetInt(key, value);
  return store->Commit();
}

// Drawing is the page's canvas; a headless session under Node has none.
std::unique_ptr<ScreenCapture> HeadlessCapture(const Scene&, std::function<std::pair<int, int>()>) { return nullptr; }

}  // namespace lw::host
