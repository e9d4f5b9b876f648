#include "app/host.h"

#include <cstdlib>

#include "backends/sdl/pref_path.h"
#include "backends/sdl/renderer_capture.h"
#include "backends/sqlite/data_folder_lock.h"
#include "backends/sqlite/sqlite_store.h"

namespace lw::host {

namespace {
class FlockHold final : public FolderHold {
 public:
  // The lock object is destroyed together with the hold, so a caller has to keep the hold for as
  // long as it uses the folder.
  explicit FlockHold(std::unique_ptr<DataFolderLock> lock) : lock_(std::move(lock)) {}

 private:
  std::unique_ptr<DataFolderLock> lock_;
};
}  // namespace

std::filesystem::path DefaultDataFolder() {
  const std::string pref = sdl::PrefPath("Mindfork", "Lanewise");
  if (!pref.empty()) return pref;
  return std::filesystem::current_path() / "lanewise-data";
}

std::filesystem::path DefaultCacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lanewise";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "lanewise";
  // With no folder for temporary files either, there is none: the session says so.
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path() : temp / "lanewise-cache";
}

HoldResult HoldDataFolder(const std::filesystem::path& folder) {
  auto lock = DataFolderLock::TryAcquire(folder);
  HoldResult result;
  if (lock.status == DataFolderLock::Status::HeldElsewhere) {
    result.refused = true;
    result.error = lock.error;
    return result;
  }
  // Without the lock nothing is written: another copy could be writing the same file.
  if (lock.status == DataFolderLock::Status::Unavailable) result.readOnlyBecause = lock.error;
  if (lock.lock) result.hold = std::make_unique<FlockHold>(std::move(lock.lock));
  return result;
}

OpenedStore OpenStore(const std::filesystem::path& folder, const std::string& readOnlyBecause) {
  SqliteStore::Options options;
  options.background = true;
  // Far below what a player could lose to a power cut and notice; a bot or a replay running
  // thousands of frames a second shares one sync among them.
  options.syncSpacingMs = 5;
  options.readOnlyBecause = readOnlyBecause;
  SqliteStore::OpenResult opened = SqliteStore::Open(folder / SqliteStore::kFileName, options);
  return {std::move(opened.store), std::move(opened.notice)};
}

bool SeedStore(const std::filesystem::path& folder, const std::map<std::string, std::int32_t>& prefs) {
  SqliteStore::OpenResult opened = SqliteStore::Open(folder / SqliteStore::kFileName);
  // Checked before any value is set: Open can hand back a store that is not kept on disk, and the
  // prefs would vanish with it.
  if (!opened.saved) return false;
  for (const auto& [key, value] : prefs) opened.store->SetInt(key, value);
  return opened.store->Commit();
}

std::unique_ptr<ScreenCapture> HeadlessCapture(const Scene& scene, std::function<std::pair<int, int>()> screenSize) {
  return std::make_unique<sdl::SoftwareCapture>(scene, std::move(screenSize));
}

}  // namespace lw::host
