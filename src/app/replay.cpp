/*
 * Records a session and plays one back. While recording, Start writes the header, Watch wraps the
 * store, and after Begin the frame calls turn outside writes, forced presses and inputs into lines
 * until Finish adds the digest of the last state. RunReplay reads and checks the whole file first,
 * then opens a headless session on a scratch folder, feeds it the events in file order, and
 * compares its state digest with the recorded one. Both sides take that state through
 * TakeReplayState, so the two digests are of the same form.
 */
#include "app/replay.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/dump.h"
#include "app/host.h"
#include "app/old_names.h"
#include "app/road_commands.h"
#include "app/service_commands.h"
#include "app/session.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/owner_only_file.h"
#include "platform/scene.h"

namespace lw {

namespace {

constexpr const char* kScratchPrefix = "lanewise-replay-";
// What a recording holds in place of a messaging token.
constexpr const char* kTokenPlaceholder = "token-not-recorded";

// A folder of the replay's own, gone with the object: a replay never touches a player's data.
// Its name carries the process id, so that a later replay can clear away what a killed one left.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;  // no folder for temporary files: the caller says so
    std::string pattern = (temp / (kScratchPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so pattern then holds the real name. On failure path_
    // stays empty, which RunReplay tests for.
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

// The scratch folders of replays that were killed: this user's, named after a process that is
// gone. (Folders of earlier versions carry no process id; those a day old are gone too.)
void RemoveLeftScratchFolders() {
  std::error_code ec;
  const auto temp = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  // increment(ec) rather than ++, so that a read error ends the loop instead of throwing.
  for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kScratchPrefix, 0) != 0) continue;
    struct stat info {};
    // lstat does not follow links, so a link with a matching name is passed over rather than its
    // target judged.
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const std::string rest = name.substr(std::string_view(kScratchPrefix).size());
    const auto dash = rest.find('-');
    bool gone = false;
    // For "4312-aB3xYz" the dash and the first non-digit are both at 4, so the pid is 4312. A rest
    // such as "aB3xYz" has no dash and is judged by its age instead.
    if (dash != std::string::npos && dash > 0 && rest.find_first_not_of("0123456789") == dash) {
      const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
      // Signal 0 delivers nothing and just tests for the process. ESRCH alone means it is gone;
      // EPERM would mean it lives under another user. A pid of 0 would address a process group,
      // hence the pid > 0.
      gone = pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    } else {
      gone = std::time(nullptr) - info.st_mtime > std::time_t{24} * 3600;
    }
    std::error_code ignored;
    if (gone) std::filesystem::remove_all(it->path(), ignored);
  }
}

// The whole file, or nothing with the reason in `error` (a folder, no rights, a read error).
std::optional<std::string> ReadReplayFile(const std::string& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = FileErrorText(errno);
    return std::nullopt;
  }
  struct stat info {};
  // Opening a folder for reading succeeds, so the kind has to be checked on the open descriptor.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "it is a folder" : FileErrorText(errno);
    ::close(fd);
    return std::nullopt;
  }
  // The reason is built by the caller before this runs, so the close cannot change the errno it
  // was made from.
  const auto refuse = [&](std::string why) {
    error = std::move(why);
    ::close(fd);
    return std::nullopt;
  };
  // A pipe has no useful size here, so this early refusal is for regular files; the check inside
  // the loop covers pipes and files that grow while being read.
  if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kLargestReplay)
    return refuse("it is larger than a replay can be (" + std::to_string(info.st_size) + " bytes, at most " +
                  std::to_string(kLargestReplay) + ")");
  std::string text;
  bool headChecked = false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(FileErrorText(errno));
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The first line decides before the rest is read: a file that is no replay costs nothing.
    if (!headChecked && (text.find('\n') != std::string::npos || text.size() >= 256)) {
      headChecked = true;
      // What is read so far is enough for the parser to say why, as for any other file.
      if (!ReplayFirstLineError(text).empty()) break;
    }
    if (text.size() > kLargestReplay)
      return refuse("it is larger than a replay can be (more than " + std::to_string(kLargestReplay) + " bytes)");
  }
  ::close(fd);
  return text;
}

// Says on standard error how far a long replay has come: the first time after a few seconds,
// then every few seconds, so that a long replay is seen to move and a short one stays quiet.
class Progress {
 public:
  explicit Progress(std::uint64_t total) : total_(total), next_(Clock::now() + std::chrono::seconds(3)) {}
  void At(std::uint64_t frame) {
    const auto now = Clock::now();
    if (now < next_) return;
    next_ = now + std::chrono::seconds(5);
    // Whole percent, rounded down: frame 2048 of 8000 shows 25. A total of zero shows 100 rather
    // than dividing by zero.
    std::cerr << "lanewise: replaying: frame " << frame << " of " << total_ << " ("
              << (total_ ? frame * 100 / total_ : 100) << "%)\n";
    told_ = true;
  }
  void Done() const {
    if (told_) std::cerr << "lanewise: replaying: frame " << total_ << " of " << total_ << " (100%)\n";
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::uint64_t total_;
  Clock::time_point next_;
  bool told_ = false;
};

}  // namespace

ReplayState TakeReplayState(Session& session) {
  nlohmann::json state = DumpState(session);
  ReplayState text;
  // Taken before the renaming below moves the values out of the objects. The replace handler puts
  // a substitute character where a string is not valid UTF-8; the default one would throw.
  text.shown = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (auto objects = state.find("objects"); objects != state.end() && objects->is_object()) {
    nlohmann::json named = nlohmann::json::object();
    for (auto& [name, value] : objects->items()) named[OldObjectName(name)] = std::move(value);
    *objects = std::move(named);
  }
  text.checked = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text;
}

// The initialisers depend on the members' declaration order: out_ must be open before writer_ is
// built, because the writer's constructor already writes the header lines to it.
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
  // Pushes the buffered header to the file now, so that a failed open or a full disk is reported
  // before the session starts.
  recorder->out_.flush();
  if (!recorder->out_) {
    error = "cannot write the replay file " + options.record + ": " + std::strerror(errno);
    return nullptr;
  }
  return recorder;
}

void WatchedStore::SetInt(const std::string& key, std::int32_t value) {
  // Just the first write to a key since the last taking is noted, and before the inner store
  // changes. With 5 saved, writing 7 and then 9 still compares against 5; writing 7 and then 5
  // again reports no change.
  if (watching_ && !inFrame_ && !before_.count(key))
    before_[key] = inner_.HasKey(key) ? std::optional(inner_.GetInt(key)) : std::nullopt;
  inner_.SetInt(key, value);
}

std::vector<std::pair<std::string, std::int32_t>> WatchedStore::TakeChanges() {
  std::vector<std::pair<std::string, std::int32_t>> changes;
  for (const auto& [key, before] : before_) {
    const std::int32_t now = inner_.GetInt(key);
    // A key that did not exist before is reported whatever it holds now, since its mere presence
    // is a change.
    if (!before || *before != now) changes.emplace_back(key, now);
  }
  before_.clear();
  return changes;
}

KeyValueStore& ReplayRecorder::Watch(KeyValueStore& inner) {
  // The recorder owns the wrapper, so the returned reference is good until the recorder goes or
  // Watch is called again.
  store_ = std::make_unique<WatchedStore>(inner);
  return *store_;
}

void ReplayRecorder::Begin() {
  if (store_) store_->Watch();
}

// The order of the lines is the order of play: changed integers, then the forced press, then the
// frame they apply to. TakeChanges must come before FrameStarts, after which SetInt passes writes
// on without noting them, as the frame will make them again on replay.
void ReplayRecorder::BeforeFrame(Scene& scene, const InputState& input) {
  if (store_) {
    for (const auto& [key, value] : store_->TakeChanges()) writer_.Set(key, value);
    store_->FrameStarts();
  }
  if (const GameObject* forced = scene.uiEvents().forcedPress()) writer_.Press(OldObjectName(forced->name));
  writer_.Frame(input);
}

void ReplayRecorder::AfterFrame() {
  if (store_) store_->FrameEnds();
}

void ReplayRecorder::Service(const std::vector<std::string>& words) {
  // Exactly two words are matched; other service commands, and a token command of another length,
  // are written as they came.
  if (words.size() == 2 && words[0] == "token") {
    writer_.Service({words[0], kTokenPlaceholder});
    return;
  }
  writer_.Service(words);
}

void ReplayRecorder::Lay(const std::vector<std::string>& words) {
  if (store_)
    for (const auto& [key, value] : store_->TakeChanges()) writer_.Set(key, value);
  writer_.Lay(words);
}

void ReplayRecorder::Finish(Session& session) {
  // Writes after the last frame (a `set` just before `quit`) change no frame, so they are not kept.
  writer_.End(ReplayDigest(TakeReplayState(session).checked));
  // Closing flushes what is still buffered, so fail() also sees an error in the last write.
  // Nothing is returned: the log is where the result shows.
  out_.close();
  if (out_.fail())
    log::Error("The replay file " + file_ + " could not be written whole");
  else
    log::Info("Replay of " + std::to_string(writer_.frames()) + " frames written to " + file_);
}

int RunReplay(const AppOptions& options, std::ostream& out) {
  std::string error;
  const std::optional<std::string> text = ReadReplayFile(options.replay, error);
  if (!text) {
    std::cerr << "lanewise: cannot read the replay " << options.replay << ": " << error << '\n';
    return 2;
  }
  // Checked whole before anything is played; the events are read again one at a time below.
  const ReplayVisitor checkOnly = [](const ReplayEvent&) { return true; };
  // The visitor keeps the events from being stored, so a long replay costs no memory for them in
  // either pass.
  const ReplayParse parsed = ParseReplay(*text, &checkOnly);
  if (!parsed.replay) {
    std::cerr << "lanewise: " << options.replay << ' ' << parsed.error << '\n';
    return 2;
  }
  const Replay& replay = *parsed.replay;
  if (options.seedGiven && options.seed != replay.seed)
    std::cerr << "lanewise: --seed " << options.seed
              << " is not used: a replay plays with the seed it was recorded with (" << replay.seed << ")\n";

  RemoveLeftScratchFolders();
  // Declared before the session, so that on each way out the session is destroyed first and the
  // folder it works in afterwards.
  ScratchFolder folder;
  if (folder.path().empty() || !host::SeedStore(folder.path(), replay.prefs)) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::cerr << "lanewise: cannot prepare a data folder for the replay in "
              << (ec ? "the folder for temporary files (" +
                           std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           " is not a folder; set TMPDIR to one)"
                     : temp.string())
              << '\n';
    return 1;
  }
  // What the recording fixes replaces the command line's values; options not set below keep what
  // the caller gave.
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
  Progress progress(replay.frames);
  std::uint64_t frame = 0;
  // Plays one event. Returning false stops further events from arriving, and `diverged` then
  // carries the reason into the final message; while it is empty the replay has gone as recorded
  // so far.
  const ReplayVisitor play = [&](const ReplayEvent& event) {
    if (event.kind == ReplayEvent::Kind::Set) {
      session->store().SetInt(event.name, event.value);
      session->store().Commit();
    } else if (event.kind == ReplayEvent::Kind::Service) {
      if (!RunServiceCommand(*session, event.words, error)) {
        diverged = "its service command fails here: " + error;
        return false;
      }
    } else if (event.kind == ReplayEvent::Kind::Lay) {
      if (!RunRoadCommand(*session, event.words, error)) {
        diverged = "its road cannot be laid here: " + error;
        return false;
      }
    } else if (event.kind == ReplayEvent::Kind::Press) {
      // The file holds old object names, while the scene is searched by the present ones. Null
      // means the name was not changed, and it is used as recorded.
      const std::string* renamed = NewObjectName(event.name);
      GameObject* target = session->scene().FindAny(renamed ? *renamed : event.name);
      if (!target) {
        diverged = "it presses " + event.name + ", which is not there";
        return false;
      }
      session->scene().uiEvents().ForceNextPress(target);
    } else {
      session->SetScreenSize(event.input.screenWidth, event.input.screenHeight);
      // One event stands for a run of equal frames: a count of 3 steps the session three times
      // with the same input.
      for (std::uint64_t i = 0; i < event.count; ++i) {
        session->Frame(event.input);
        // The clock is looked at once in 1024 frames (1024, 2048 and so on), which keeps its cost
        // out of the loop.
        if ((++frame & 1023) == 0) progress.At(frame);
      }
    }
    return true;
  };
  ParseReplay(*text, &play);
  progress.Done();
  // Taken and printed even after a divergence, so that the state reached can be looked at. The
  // digests are compared just when all events were played, so an earlier reason is not
  // overwritten.
  const ReplayState state = TakeReplayState(*session);
  out << state.shown << '\n';
  out.flush();
  if (diverged.empty() && ReplayDigest(state.checked) != replay.stateDigest)
    diverged = "its last state differs from the recorded session's";
  // The session closes here, while its data folder still exists.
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
