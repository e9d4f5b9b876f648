// One session of the game: the data folder and its lock, the saved integers, the assets, the
// services and the assembled scene. The headless console, the bot, replays and the window all
// drive a Session frame by frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/host.h"
#include "app/url_recorder.h"
#include "platform/asset_bank.h"
#include "platform/input_state.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/save_notice.h"
#include "platform/scene.h"
#include "platform/scoped_handle.h"

namespace lw {

class ReplayRecorder;
class RunKeeper;
class ScreenCapture;

struct LogLine {
  LogLevel level;
  std::string text;
};

class Session {
 public:
  // Refuses (null, with the reason in `error`) when another copy holds the data folder, or when
  // there is no folder for the cache at all.
  static std::unique_ptr<Session> Open(const AppOptions& options, std::string& error);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Scene& scene() { return *scene_; }
  KeyValueStore& store() { return *front_; }
  const AssetBank& assets() const { return assets_; }
  const AppOptions& options() const { return options_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
  UrlRecorder& urls() { return urls_; }
  // The records of the runs played in this session (runs/ in the data folder).
  RunKeeper& runs() { return *runs_; }
  // What the player is told about the saved game at start-up (empty when all is well).
  const SaveNotice& saveNotice() const { return saveNotice_; }

  // Runs one frame; the screen size comes from the options (headless) or the window.
  void Frame(InputState input);
  void SetScreenSize(int width, int height);
  // Frames fed to the scene, paused ones too (the game clock counts only those that ran the game).
  std::uint64_t framesFed() const { return framesFed_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // Tells a recording about a console `service` command that was carried out.
  void RecordServiceCommand(const std::vector<std::string>& words);
  // ... and about a console `lay` that laid an object on the road.
  void RecordRoadCommand(const std::vector<std::string>& words);

  // Saved integers of the program rather than of the game (the window's place), written as the
  // session closes, after a recording has taken the game's last state: no replay of the game
  // could make them.
  void KeepOnClose(std::map<std::string, std::int32_t> values) { keptOnClose_ = std::move(values); }

  // Log lines since the last call (for the console's dump).
  std::vector<LogLine> TakeLog();

 private:
  explicit Session(const AppOptions& options);
  void OpenLogFile();

  AppOptions options_;
  std::filesystem::path dataFolder_;
  std::filesystem::path cacheFolder_;
  std::unique_ptr<host::FolderHold> hold_;
  std::unique_ptr<KeyValueStore> store_;
  // What the scene and the console write through: the store, or a recording's watch over it.
  KeyValueStore* front_ = nullptr;
  SaveNotice saveNotice_;
  AssetBank assets_;
  UrlRecorder urls_;
  std::unique_ptr<Scene> scene_;
  // Set with --record: told about everything fed into the session.
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<RunKeeper> runs_;
  // Headless pictures, drawn only when asked for (the window attaches its own instead).
  std::unique_ptr<ScreenCapture> capture_;
  // The scene's services that the session provides; declared after them, so that they are
  // detached before they go.
  std::vector<ScopedHandle> attached_;
  std::map<std::string, std::int32_t> keptOnClose_;
  std::uint64_t framesFed_ = 0;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  std::mutex logMutex_;
  std::vector<LogLine> recentLog_;
  std::vector<int> logSinks_;
};

}  // namespace lw
