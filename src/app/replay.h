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
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/replay_format.h"

namespace lw {

class KeyValueStore;
class Scene;
class Session;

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

  // Once the scene is assembled: what the store holds then is the scene's own doing and will be
  // done again on replay.
  void Begin(const KeyValueStore& store);
  // Before each frame: saved integers written since the last frame (the console's `set`), an
  // object the frame's press is forced onto (the console's `press`), and the frame's input.
  void BeforeFrame(Scene& scene, const InputState& input);
  void AfterFrame(const KeyValueStore& store);
  // A console `service` command that was carried out (it changes what the offline services do).
  void Service(const std::vector<std::string>& words) { writer_.Service(words); }
  // Writes the end with the digest of the session's last state; called once, while the scene
  // still stands. A recorder that is never finished leaves a file that replays refuse as cut off.
  void Finish(Session& session);

 private:
  ReplayRecorder(std::string file, const Replay& header);

  std::string file_;
  std::ofstream out_;
  ReplayWriter writer_;
  std::map<std::string, std::int32_t> known_;  // the store as the last frame left it
};

// The state that a replay must reproduce, as text: DumpState of the session, one JSON line.
std::string ReplayStateText(Session& session);

// Plays `options.replay` and prints its last state on `out`. Exit codes: 0 when the state is
// the recorded one, 1 when the file cannot be read, 2 when it is refused (not a replay, another
// version, damaged, cut off), 3 when the replay ends elsewhere than the recorded session did.
int RunReplay(const AppOptions& options, std::ostream& out);

}  // namespace lw
