#include "app/replay.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "app/dump.h"
#include "app/service_commands.h"
#include "app/session.h"
#include "backends/sqlite/sqlite_store.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace lw {

namespace {

// A folder of the replay's own, gone with the object: a replay never touches a player's data.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lanewise-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool SeedStore(const std::filesystem::path& folder, const std::map<std::string, std::int32_t>& prefs) {
  SqliteStore::OpenResult opened = SqliteStore::Open(folder / SqliteStore::kFileName);
  if (!opened.saved) return false;
  for (const auto& [key, value] : prefs) opened.store->SetInt(key, value);
  return opened.store->Commit();
}

std::string ReadWhole(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return {};
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) error = "read error";
  return text;
}

}  // namespace

std::string ReplayStateText(Session& session) {
  return DumpState(session).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ReplayRecorder::ReplayRecorder(std::string file, const Replay& header)
    : file_(std::move(file)), out_(file_, std::ios::binary | std::ios::trunc), writer_(out_, header) {}

ReplayRecorder::~ReplayRecorder() = default;

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(const AppOptions& options,
                                                      const std::map<std::string, std::int32_t>& savedAtStart,
                                                      std::string& error) {
  Replay header;
  header.game = LANEWISE_VERSION;
  header.seed = options.seed;
  header.inputType = options.inputType;
  header.screenWidth = options.screenWidth;
  header.screenHeight = options.screenHeight;
  header.prefs = savedAtStart;
  std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(options.record, header));
  recorder->out_.flush();
  if (!recorder->out_) {
    error = "cannot write the replay file " + options.record + ": " + std::strerror(errno);
    return nullptr;
  }
  return recorder;
}

void ReplayRecorder::Begin(const KeyValueStore& store) { known_ = store.All(); }

void ReplayRecorder::BeforeFrame(Scene& scene, const InputState& input) {
  for (const auto& [key, value] : scene.prefs().All()) {
    auto known = known_.find(key);
    if (known == known_.end() || known->second != value) writer_.Set(key, value);
  }
  if (const GameObject* forced = scene.uiEvents().forcedPress()) writer_.Press(forced->name);
  writer_.Frame(input);
}

void ReplayRecorder::AfterFrame(const KeyValueStore& store) { known_ = store.All(); }

void ReplayRecorder::Finish(Session& session) {
  // Writes after the last frame (a `set` just before `quit`) change no frame, so they are not kept.
  writer_.End(ReplayDigest(ReplayStateText(session)));
  out_.close();
  if (out_.fail())
    Log::Error("The replay file " + file_ + " could not be written whole");
  else
    Log::Info("Replay of " + std::to_string(writer_.frames()) + " frames written to " + file_);
}

int RunReplay(const AppOptions& options, std::ostream& out) {
  std::string error;
  const std::string text = ReadWhole(options.replay, error);
  if (!error.empty()) {
    std::cerr << "lanewise: cannot read the replay " << options.replay << ": " << error << '\n';
    return 1;
  }
  ReplayParse parsed = ParseReplay(text);
  if (!parsed.replay) {
    std::cerr << "lanewise: " << options.replay << ' ' << parsed.error << '\n';
    return 2;
  }
  const Replay& replay = *parsed.replay;

  ScratchFolder folder;
  if (folder.path().empty() || !SeedStore(folder.path(), replay.prefs)) {
    std::cerr << "lanewise: cannot prepare a data folder for the replay in "
              << std::filesystem::temp_directory_path().string() << '\n';
    return 1;
  }
  AppOptions played = options;
  played.headless = true;
  played.seed = replay.seed;
  played.seedGiven = true;
  played.inputType = replay.inputType;
  played.screenWidth = replay.screenWidth;
  played.screenHeight = replay.screenHeight;
  played.screenGiven = true;
  played.dataDir = folder.path().string();
  played.replay.clear();
  played.bot = false;
  auto session = Session::Open(played, error);
  if (!session) {
    std::cerr << "lanewise: " << error << '\n';
    return 1;
  }

  std::string diverged;
  for (const ReplayEvent& event : replay.events) {
    if (event.kind == ReplayEvent::Kind::Set) {
      session->store().SetInt(event.name, event.value);
      session->store().Commit();
    } else if (event.kind == ReplayEvent::Kind::Service) {
      if (!RunServiceCommand(*session, event.words, error)) {
        diverged = "its service command fails here: " + error;
        break;
      }
    } else if (event.kind == ReplayEvent::Kind::Press) {
      GameObject* target = session->scene().FindAny(event.name);
      if (!target) {
        diverged = "it presses " + event.name + ", which is not there";
        break;
      }
      session->scene().uiEvents().ForceNextPress(target);
    } else {
      session->SetScreenSize(event.input.screenWidth, event.input.screenHeight);
      for (std::uint64_t i = 0; i < event.count; ++i) session->Frame(event.input);
    }
  }
  const std::string state = ReplayStateText(*session);
  out << state << '\n';
  out.flush();
  if (diverged.empty() && ReplayDigest(state) != replay.stateDigest)
    diverged = "its last state differs from the recorded session's";
  session.reset();
  if (!diverged.empty()) {
    std::cerr << "lanewise: the replay " << options.replay << " went another way than the recorded session ("
              << diverged << "); it was recorded by lanewise " << replay.game << ", this is " << LANEWISE_VERSION
              << '\n';
    return 3;
  }
  return 0;
}

}  // namespace lw
