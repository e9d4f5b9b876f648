// The replay file: what a session started from (seed, screen, steering method, saved integers)
// and everything fed into it afterwards, frame by frame, in plain text.
//
//   lanewise-replay 2
//   game 0.1.0
//   seed 7
//   input desktop
//   screen 1080 1920
//   pref Coins 40                      one line per saved integer at the start
//   begin
//   set Coins 500                      a write made between two frames (the console's `set`)
//   press ContinueButton.Playbtn       the next frame's press lands on this object (named as the
//                                      format first named it: app/old_names.h)
//   service ads-fail                   a console `service` command given between two frames
//   lay COINS LR                       a console `lay`: an object laid on the road between two frames
//   screen 720 1280                    the screen size from the next frame on
//   f 240                              240 frames without input
//   f 1 p=DHU x=540 y=960 k=Left t=0:E:12.5:900
//   f 1 g=A                            a gamepad's A button went down
//   end 241 9f1c0e22d4a7b310           frames run, digest of the last frame's state
//   check 03be51a8c2f1d9e4             digest of every byte above this line
//
// Frame fields: k= keys that went down (comma separated, in order), g= gamepad buttons that went
// down (the same way), p= pointer flags (D down,
// H held, U up), x= y= pointer position, t= one touch (id:phase:x:y, phase B M S E C); a field
// at its default is left out, and identical frames in a row share one line. Numbers are written
// so that they read back to the same bits. Names and keys are percent-encoded outside
// [A-Za-z0-9._[]#-]. The check line makes a damaged or cut-off file recognisable as such.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cars/player_input_manager.h"
#include "platform/input_state.h"

namespace lw {

inline constexpr int kReplayVersion = 2;
// The most frames a replay may hold: a week of game time at 120 frames a second.
inline constexpr std::uint64_t kMaxReplayFrames = 7ull * 24 * 3600 * 120;

struct ReplayEvent {
  enum class Kind { Frames, Set, Press, Service, Lay };
  Kind kind = Kind::Frames;
  std::uint64_t count = 1;         // Frames: how many frames in a row ran with `input`
  InputState input;                // Frames, with the screen size in force
  std::string name;                // Set: the key; Press: the object's name
  std::int32_t value = 0;          // Set
  std::vector<std::string> words;  // Service, Lay: the words after `service` or `lay`
};

struct Replay {
  std::string game;  // version of the game that recorded it
  std::uint32_t seed = 1;
  InputMethod inputType = InputMethod::DesktopInput;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::map<std::string, std::int32_t> prefs;  // the saved integers when the session began
  std::vector<ReplayEvent> events;
  std::uint64_t frames = 0;       // frames the session ran in all
  std::uint64_t stateDigest = 0;  // ReplayDigest of the text of its last frame's state
};

// 64-bit FNV-1a: a cheap digest that tells apart what should have been equal.
std::uint64_t ReplayDigest(std::string_view bytes);

// Writes a replay file as the session goes. Nothing of a frame is written until a different
// frame, another event or End() comes, so that a run of identical frames takes one line.
class ReplayWriter {
 public:
  // `out` is non-owning and must outlive the writer; `header`'s events, frames and digest are
  // not used.
  ReplayWriter(std::ostream& out, const Replay& header);
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  void Frame(const InputState& input);
  void Set(const std::string& key, std::int32_t value);
  void Press(const std::string& objectName);
  void Service(const std::vector<std::string>& words);
  void Lay(const std::vector<std::string>& words);
  // Writes the last lines; nothing may be written after it.
  void End(std::uint64_t stateDigest);

  std::uint64_t frames() const { return frames_; }

 private:
  void Line(const std::string& text);
  void FlushFrames();
  // A console command's line: the keyword, then its words.
  void Command(const char* keyword, const std::vector<std::string>& words);

  std::ostream& out_;
  std::uint64_t hash_;
  int screenWidth_;
  int screenHeight_;
  std::optional<InputState> pending_;
  std::uint64_t pendingCount_ = 0;
  std::uint64_t frames_ = 0;
  bool ended_ = false;
};

struct ReplayParse {
  std::optional<Replay> replay;
  // Why it was refused, as a sentence that can follow "FILE ...": "is not a Lanewise replay ...",
  // "is damaged: line 12: ...".
  std::string error;
};

// Reads a whole replay file; refuses anything it would have to guess about.
ReplayParse ParseReplay(std::string_view text);

// Why `text`, the start of a file, is no replay this game plays ("is not a Lanewise replay");
// empty when its first line is right. Enough of the file to hold the first line will do.
std::string ReplayFirstLineError(std::string_view text);
// What a replay file can be: far more than a week of play, the longest a replay runs.
inline constexpr std::size_t kLargestReplay = std::size_t{1} << 30;
// The same, with each event handed to `visit` in its turn instead of kept in `events` (so that a
// long replay takes memory for its text and one event); a visit that returns false stops the
// visits, not the reading. Damage after that point is still found and refused.
using ReplayVisitor = std::function<bool(const ReplayEvent&)>;
ReplayParse ParseReplay(std::string_view text, const ReplayVisitor* visit);

// The line's fields as the file spells them (for tests and the fuzzer).
std::string EncodeFrame(const InputState& input, std::uint64_t count);
std::string EncodeName(std::string_view name);

}  // namespace lw
