// What a session takes from the machine it runs on: where the saved game lives by default, the
// hold on the data folder, the store of saved integers and the headless screen capture. The
// desktop answers in app/desktop_host.cpp (user data folder, flock, SQLite, SDL's software
// renderer); the browser build links backends/web/web_host.cpp instead. Exactly one is linked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/key_value_store.h"
#include "platform/save_notice.h"
#include "platform/screen_capture.h"

namespace lw {

class Scene;

namespace host {

// Held for the life of a session: keeps a second copy of the game away from the folder.
class FolderHold {
 public:
  virtual ~FolderHold() = default;
};

struct HoldResult {
  std::unique_ptr<FolderHold> hold;  // null when the folder could not be held
  bool refused = false;              // another copy holds it (or it is unsafe): the session must not start
  std::string error;                 // why, when refused
  // Set when the folder could not be held: nothing may be written there (another copy could be
  // writing the same files); the reason, for the player.
  std::string readOnlyBecause;
};

struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;  // never null
  SaveNotice notice;                     // what the player is told about the saved game
};

// The user's data folder for the saved game.
std::filesystem::path DefaultDataFolder();
// The folder for files the game can lose (the shared screenshot).
std::filesystem::path DefaultCacheFolder();
// `folder` exists. Nothing is logged here: what went wrong comes back in the result.
HoldResult HoldDataFolder(const std::filesystem::path& folder);
// The saved game of `folder` (a store in memory when it cannot be kept there); with
// `readOnlyBecause` set it is read and never written.
OpenedStore OpenStore(const std::filesystem::path& folder, const std::string& readOnlyBecause);
// Writes `prefs` as the saved game of the (new, empty) `folder`; false when it cannot.
bool SeedStore(const std::filesystem::path& folder, const std::map<std::string, std::int32_t>& prefs);
// Pictures of a headless session, drawn only when asked for, at the size `screenSize` gives;
// `scene` is non-owning and outlives the capture. Null when this machine cannot draw headless.
std::unique_ptr<ScreenCapture> HeadlessCapture(const Scene& scene, std::function<std::pair<int, int>()> screenSize);

}  // namespace host
}  // namespace lw
