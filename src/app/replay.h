// Replays: `--record FILE` keeps what a session starts from and what is fed into it frame by
// frame (app/replay_format.h); `--replay FILE` plays that back headless, on a data folder of its
// own seeded with the saved integers the recorded session started from, and prints the state of
// its last frame, which is the recorded session's last state to the bit, because a session is a
// pure function of its seed, its saved integers and its input.
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/replay_format.h"
#include "platform/key_value_store.h"

namespace lw {

class Scene;
class Session;

// The session's store as a recording sees it: writes made between two frames (the console's
// `set`) are noted as they happen, so that a frame costs nothing for the keys it did not touch.
class WatchedStore final : public KeyValueStore {
 public:
  // `inner` is non-owning and must outlive this.
  explicit WatchedStore(KeyValueStore& inner) : inner_(inner) {}
  std::int32_t GetInt(const std::string& key) const override { return inner_.GetInt(key); }
  void SetInt(const std::string& key, std::int32_t value) override;
  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  std::map<std::string, std::int32_t> All() const override { return inner_.All(); }
  bool Commit() override { return inner_.Commit(); }
  bool Flush() override { return inner_.Flush(); }
  bool Saving() const override { return inner_.Saving(); }

  // From now on writes outside frames are noted.
  void Watch() { watching_ = true; }
  void FrameStarts() { inFrame_ = true; }
  void FrameEnds() { inFrame_ = false; }
  // The keys written since the last frame whose value differs from the one they had then, in
  // key order; forgotten once taken.
  std::vector<std::pair<std::string, std::int32_t>> TakeChanges();

 private:
  KeyValueStore& inner_;
  bool watching_ = false;
  bool inFrame_ = false;
  std::map<std::string, std::optional<std::int32_t>> before_;  // key -> value before the first write
};

// Made by Session::Open when the options ask for a recording; the session calls it at each step.
class ReplayRecorder {
 public:
  // Creates FILE and writes what the session starts from: the options and `savedAtStart`, the
  // saved integers before the scene has touched them. Null, with `error` set, when FILE cannot
  // be written.
  static std::unique_ptr<ReplayRecorder> Start(const AppOptions& options,
                                               const std::map<std::string, std::int32_t>& savedAtStart,
                                               std::string& error);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // The store the session and its scene use while it records, over `inner`.
  KeyValueStore& Watch(KeyValueStore& inner);
  // Once the scene is assembled: what the store holds then is the scene's own doing and will be
  // done again on replay.
  void Begin();
  // Before each frame: saved integers written since the last frame (the console's `set`), an
  // object the frame's press is forced onto (the console's `press`), and the frame's input.
  void BeforeFrame(Scene& scene, const InputState& input);
  void AfterFrame();
  // A console `service` command that was carried out (it changes what the offline services do).
  // A messaging token is private to the installation and replays are made to be shared, so it
  // is kept as a placeholder; the game writes no token anywhere a replay could show it.
  void Service(const std::vector<std::string>& words);
  // A console `lay` that laid an object on the road. Saved integers written before it are
  // written first: the track it lays from is a saved integer.
  void Lay(const std::vector<std::string>& words);
  // Writes the end with the digest of the session's last state; called once, while the scene
  // still stands. A recorder that is never finished leaves a file that replays refuse as cut off.
  void Finish(Session& session);

 private:
  ReplayRecorder(std::string file, const Replay& header);

  std::string file_;
  std::ofstream out_;
  ReplayWriter writer_;
  std::unique_ptr<WatchedStore> store_;
};

// The state that a replay must reproduce, taken once (a dump takes what happened since the last
// one): `shown` is DumpState of the session as one JSON line, as `--replay` prints it; `checked` is
// the same with each object under the name the replay format gives it (app/old_names.h), which
// is what the end line's digest is of, so that a replay checks the same whatever the objects are
// called today.
struct ReplayState {
  std::string shown;
  std::string checked;
};
ReplayState TakeReplayState(Session& session);

// Plays `options.replay` and prints its last state on `out`. Exit codes: 0 when the state is
// the recorded one, 1 when no data folder can be made for it, 2 when the file cannot be read (a
// folder, no rights) or is refused (not a replay, another version, damaged, cut off, longer than
// a week of game time), 3 when the replay ends elsewhere than the recorded session did. A replay
// that takes more than a few seconds says how far it has come on standard error.
int RunReplay(const AppOptions& options, std::ostream& out);

}  // namespace lw
