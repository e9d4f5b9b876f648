#include "app/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "app/host.h"
#include "app/replay.h"
#include "app/run_keeper.h"
#include "app/service_commands.h"
#include "art/art.h"
#include "platform/owner_only_file.h"
#include "scene/game_scene.h"

namespace lw {

namespace {
const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }
}  // namespace

Session::Session(const AppOptions& options) : options_(options) {}

Session::~Session() {
  if (recorder_ && scene_) recorder_->Finish(*this);
  scene_.reset();  // components may still write while they go
  if (store_) {
    for (const auto& [key, value] : keptOnClose_) store_->SetInt(key, value);
    store_->Commit();
  }
  // The store goes while the log is still open, so that the line about changes it could not save
  // reaches standard error and the log file.
  recorder_.reset();
  front_ = nullptr;
  store_.reset();
  for (int id : logSinks_) log::RemoveSink(id);
}

std::unique_ptr<Session> Session::Open(const AppOptions& options, std::string& error) {
  std::unique_ptr<Session> s(new Session(options));
  s->screenWidth_ = options.screenWidth;
  s->screenHeight_ = options.screenHeight;
  s->dataFolder_ = options.dataDir.empty() ? host::DefaultDataFolder() : std::filesystem::path(options.dataDir);
  s->cacheFolder_ = options.dataDir.empty() ? host::DefaultCacheFolder() : s->dataFolder_ / "cache";
  if (s->cacheFolder_.empty()) {
    error = "no folder for the game's cache: neither XDG_CACHE_HOME nor HOME is set, and TMPDIR (" +
            std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
            ") is not a folder; set one of them to a folder";
    return nullptr;
  }

  s->logSinks_.push_back(log::AddSink([](LogLevel level, const std::string& text) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  }));
  s->logSinks_.push_back(log::AddSink([raw = s.get()](LogLevel level, const std::string& text) {
    std::lock_guard lock(raw->logMutex_);
    // Kept for the next dump; a session that never dumps keeps only the latest lines.
    constexpr std::size_t kKept = 4096;
    if (raw->recentLog_.size() >= kKept)
      raw->recentLog_.erase(raw->recentLog_.begin(), raw->recentLog_.begin() + kKept / 2);
    raw->recentLog_.push_back({level, text});
  }));

  std::error_code ec;
  if (!std::filesystem::exists(s->dataFolder_, ec)) {
    std::filesystem::create_directories(s->dataFolder_, ec);
    if (ec) log::Error("Cannot create the data folder " + s->dataFolder_.string() + ": " + ec.message());
    // The player's own, whatever the umask says.
    std::filesystem::permissions(s->dataFolder_, std::filesystem::perms::owner_all, ec);
  }
  s->OpenLogFile();

  host::HoldResult hold = host::HoldDataFolder(s->dataFolder_);
  if (hold.refused) {
    error = hold.error;
    return nullptr;
  }
  s->hold_ = std::move(hold.hold);

  host::OpenedStore opened = host::OpenStore(s->dataFolder_, hold.readOnlyBecause);
  s->store_ = std::move(opened.store);
  s->saveNotice_ = std::move(opened.notice);
  if (!options.record.empty()) {
    s->recorder_ = ReplayRecorder::Start(options, s->store_->All(), error);
    if (!s->recorder_) return nullptr;
  }
  s->front_ = s->recorder_ ? &s->recorder_->Watch(*s->store_) : s->store_.get();

  art::AddAll(s->assets_);
  s->scene_ = std::make_unique<Scene>(*s->front_, s->assets_, options.seed);
  s->scene_->SetScreenSize(s->screenWidth_, s->screenHeight_);
  Services& services = s->scene_->services();
  s->attached_.push_back(services.Attach(&Services::urls, &s->urls_));
  services.captureFolder = (s->dataFolder_ / "captures").string();
  if (options.headless) {
    s->capture_ = host::HeadlessCapture(*s->scene_, [raw = s.get()] {
      return std::pair{raw->screenWidth_, raw->screenHeight_};
    });
    s->attached_.push_back(services.Attach(&Services::capture, s->capture_.get()));
  }
  SceneOptions sceneOptions;
  sceneOptions.inputType = options.inputType;
  sceneOptions.saveNotice = s->saveNotice_;
  sceneOptions.canQuit = options.canQuit;
  AssembleScene(*s->scene_, sceneOptions);
  AttachOfflineServices(*s);
  s->runs_ = std::make_unique<RunKeeper>(s->dataFolder_ / "runs");
  if (s->recorder_) s->recorder_->Begin();
  services.clockStartedAt = static_cast<std::int64_t>(std::time(nullptr));
  // A replay names its captures as the recording did.
  if (s->recorder_) s->recorder_->Service({"clock", std::to_string(services.clockStartedAt)});
  return s;
}

void Session::OpenLogFile() {
  const std::filesystem::path path = dataFolder_ / "lanewise.log";
  const int fd = OpenOwnerOnly(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) {
    log::Error("Cannot write the log file " + path.string() + ": " + FileErrorText(errno));
    return;
  }
  // Shared with the sink, which may outlive this call on another thread until it is removed.
  auto file = std::shared_ptr<int>(new int(fd), [](const int* owned) {
    ::close(*owned);
    delete owned;
  });
  logSinks_.push_back(log::AddSink([file](LogLevel level, const std::string& text) {
    const std::string line = std::string("[") + LevelName(level) + "] " + text + "\n";
    // A log that cannot be written has nowhere to say so; standard error has the line too.
    WriteAll(*file, line, SystemWrite());
  }));
}

void Session::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
  // At once, not with the next frame: a window that stands still draws at the new size too.
  scene_->SetScreenSize(width, height);
}

void Session::Frame(InputState input) {
  input.screenWidth = screenWidth_;
  input.screenHeight = screenHeight_;
  if (recorder_) recorder_->BeforeFrame(*scene_, input);
  scene_->RunFrame(input);
  ++framesFed_;
  runs_->AfterFrame(*scene_);
  if (recorder_) recorder_->AfterFrame();
}

void Session::RecordServiceCommand(const std::vector<std::string>& words) {
  if (recorder_) recorder_->Service(words);
}

void Session::RecordRoadCommand(const std::vector<std::string>& words) {
  if (recorder_) recorder_->Lay(words);
}

std::vector<LogLine> Session::TakeLog() {
  // Swapping with an empty list hands each line out once and keeps the lock short.
  std::lock_guard lock(logMutex_);
  std::vector<LogLine> out;
  out.swap(recentLog_);
  return out;
}

}  // namespace lw
