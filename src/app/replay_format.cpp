/*
 * Writes and reads the line-based text of a replay. ReplayWriter merges equal frames into one
 * counted line and hashes each line as it goes out, and End closes the text with the frame total,
 * the state digest and a check line over the bytes before it. ParseReplay goes the other way:
 * first line, check line, then the body, whose events are stored or handed to a visitor. Errors
 * inside the parser travel as a thrown Damage and leave ParseReplay as text. The header lines have
 * a fixed order, which the writer's constructor and ParseBody must share.
 */
#include "app/replay_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "app/input_names.h"
#include "platform/float_text.h"

namespace lw {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;
constexpr std::string_view kMagic = "lanewise-replay ";
// A frame line's count, and the whole session's: a week of game time. A longer file is a
// mistake or an attack, and would replay for days with nothing to show.
constexpr std::uint64_t kMaxCount = kMaxReplayFrames;
// The largest width or height that a screen line may give, in the header or between frames.
constexpr int kMaxScreen = 100'000;

// Continues from `hash`, so text can be hashed in pieces: "ab" and then "\n" gives the same value
// as "ab\n" at once. The bytes are read as unsigned char because a negative char would be
// sign-extended and change the upper bits of the hash.
std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= kFnvPrime;
  }
  return hash;
}

// Fills sixteen places from the right, so leading zeros stay: 255 gives "00000000000000ff".
// HexDigest refuses any other length.
std::string Hex(std::uint64_t value) {
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 15];
  return text;
}

std::string Number(float value) { return FloatText(value); }

// memcpy rather than std::bit_cast, which the browser toolchain's libc++ does not have.
bool SameBits(float a, float b) {
  static_assert(sizeof(float) == sizeof(std::uint32_t));
  // Bits rather than ==, because 0.0 == -0.0 although they are different inputs, and a NaN is
  // unequal even to itself, so a run of equal frames holding one would not merge.
  std::uint32_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

// Frames that compare equal here are merged and just the first is written, so an input field
// missing from this comparison would lose its changes in the recording. Lists are compared in
// order: the same two keys the other way round make a new line.
bool SameInput(const InputState& a, const InputState& b) {
  if (a.keysDown != b.keysDown || a.padDown != b.padDown || a.pointerDown != b.pointerDown ||
      a.pointerHeld != b.pointerHeld || a.pointerUp != b.pointerUp || !SameBits(a.pointerX, b.pointerX) ||
      !SameBits(a.pointerY, b.pointerY) || a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight ||
      a.touches.size() != b.touches.size())
    return false;
  for (std::size_t i = 0; i < a.touches.size(); ++i) {
    const Touch& s = a.touches[i];
    const Touch& t = b.touches[i];
    if (s.id != t.id || s.phase != t.phase || !SameBits(s.x, t.x) || !SameBits(s.y, t.y)) return false;
  }
  return true;
}

// A letter's position is the enum's value: 'S' at position 2 stands for the phase with value 2.
// EncodeFrame indexes with the phase and ParseFrameField casts the position back, so reordering
// either side changes what files mean.
constexpr std::string_view kPhases = "BMSEC";  // in the order of TouchPhase

const char* MethodName(InputMethod method) {
  switch (method) {
    case InputMethod::KeyboardInput:
      return "keyboard";
    case InputMethod::MouseInput:
      return "mouse";
    case InputMethod::TouchInput:
      return "touch";
    case InputMethod::DesktopInput:
      return "desktop";
    case InputMethod::FingerDownInput:
      return "finger";
  }
  return "?";
}

// Characters that stand for themselves in a name. Space and '%' must stay out: the first separates
// words, the second begins an escape. EncodeName and DecodeName share this test, so taking a
// character out makes files that hold it unencoded unreadable.
bool SafeNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '[' || c == ']' || c == '#' || c == '-';
}

// A line that does not read as it should; caught by ParseReplay, which adds the line number.
struct Damage {
  std::string reason;
};

[[noreturn]] void Fail(std::string reason) { throw Damage{std::move(reason)}; }

// Splits at single spaces. An empty line, a leading or trailing space and a double space all leave
// an empty word and fail, so a returned list has at least one word and callers may use words[0].
// The words are views into the replay text, not copies.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = line.find(' ', start);
    const std::string_view word = line.substr(start, space == std::string_view::npos ? space : space - start);
    if (word.empty()) Fail("stray space");
    words.push_back(word);
    if (space == std::string_view::npos) return words;
    start = space + 1;
  }
}

template <class T>
T Integer(std::string_view word, T lo, T hi, const char* what) {
  T value{};
  // from_chars skips no spaces, takes no plus sign and reports overflow through ec. Comparing
  // `end` refuses trailing characters: "12x" stops at the x. The range is tested last, on a value
  // known to be whole.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < lo || value > hi)
    Fail(std::string(what) + " '" + std::string(word) + "' is not a whole number from " + std::to_string(lo) + " to " +
         std::to_string(hi));
  return value;
}

std::uint64_t HexDigest(std::string_view word, const char* what) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  // The length is tested as well as the digits, since "ff" would otherwise read as 255.
  if (word.size() != 16 || ec != std::errc() || end != word.data() + word.size())
    Fail(std::string(what) + " '" + std::string(word) + "' is not 16 hexadecimal digits");
  return value;
}

float Float(std::string_view word, const char* what) {
  float value = 0;
  if (!ParseFloat(word, value)) Fail(std::string(what) + " '" + std::string(word) + "' is not a number");
  return value;
}

// Undoes EncodeName: "A%20B" gives "A B". At the '%' the two digits 20 become byte 32, and i moves
// on by two here and by one more in the loop.
std::string DecodeName(std::string_view word) {
  std::string name;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      if (!SafeNameChar(word[i])) Fail("a name holds a character it should have encoded");
      name += word[i];
      continue;
    }
    unsigned value = 0;
    // Both digits must lie inside the word: in "%2" the position is 0 and the size 2, so 0 + 2 >=
    // 2 fails before anything is read past the end.
    if (i + 2 >= word.size()) Fail("a name ends inside an escape");
    auto [end, ec] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
    // from_chars stops at the first character that is no digit, so "%2G" ends one short and is
    // refused.
    if (ec != std::errc() || end != word.data() + i + 3) Fail("a name holds a broken escape");
    name += static_cast<char>(value);
    i += 2;
  }
  if (name.empty()) Fail("an empty name");
  return name;
}

void Expect(const std::vector<std::string_view>& words, std::size_t count, const char* usage) {
  if (words.size() != count) Fail(std::string("expected '") + usage + "'");
}

// The comma-separated names of a k= or g= field.
std::vector<std::string_view> Listed(std::string_view value) {
  // Empty parts are kept: "a,,b" gives three names with an empty one between, and an empty value
  // gives one empty name rather than an empty list.
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    names.push_back(value.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return names;
    start = comma + 1;
  }
}

// Reads one NAME=VALUE word of an f line into `input`. `seen` collects the letters already met on
// that line, so the caller must start it empty for each line.
void ParseFrameField(std::string_view field, InputState& input, std::string& seen) {
  const std::size_t eq = field.find('=');
  if (eq == std::string_view::npos || eq == 0) Fail("frame field '" + std::string(field) + "' has no name");
  const std::string_view name = field.substr(0, eq);
  const std::string_view value = field.substr(eq + 1);
  if (name.size() != 1 || std::string_view("kgpxyt").find(name[0]) == std::string_view::npos)
    Fail("unknown frame field '" + std::string(name) + "'");
  // A touch field may repeat, one for each finger, and its order is kept in the list. The other
  // fields may stand once.
  if (name[0] != 't') {
    if (seen.find(name[0]) != std::string::npos) Fail("frame field '" + std::string(name) + "' given twice");
    seen += name[0];
  }
  switch (name[0]) {
    case 'k':
      for (std::string_view word : Listed(value)) {
        auto key = KeyNamed(word);
        if (!key) Fail("unknown key '" + std::string(word) + "'");
        input.keysDown.push_back(*key);
      }
      break;
    case 'g':
      for (std::string_view word : Listed(value)) {
        auto button = PadButtonNamed(word);
        if (!button) Fail("unknown gamepad button '" + std::string(word) + "'");
        input.padDown.push_back(*button);
      }
      break;
    case 'p': {
      if (value.empty()) Fail("pointer flags missing");
      // The letters may come in any order, so "HD" reads like "DH", but a repeated one is refused.
      for (char c : value) {
        bool* flag = c == 'D'   ? &input.pointerDown
                     : c == 'H' ? &input.pointerHeld
                     : c == 'U' ? &input.pointerUp
                                : nullptr;
        if (!flag) Fail(std::string("unknown pointer flag '") + c + "'");
        if (*flag) Fail(std::string("pointer flag '") + c + "' given twice");
        *flag = true;
      }
      break;
    }
    case 'x':
      input.pointerX = Float(value, "pointer x");
      break;
    case 'y':
      input.pointerY = Float(value, "pointer y");
      break;
    case 't': {
      std::array<std::string_view, 4> parts;
      std::size_t start = 0;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t colon = value.find(':', start);
        const bool last = i + 1 == parts.size();
        // The first three parts need a colon after them and the fourth must not have one.
        // "3:M:10:20" splits into 3, M, 10 and 20; "3:M:10" fails at the third part and
        // "3:M:10:20:5" at the fourth.
        if (last != (colon == std::string_view::npos)) Fail("a touch is not id:phase:x:y");
        parts[i] = value.substr(start, last ? std::string_view::npos : colon - start);
        start = colon + 1;
      }
      Touch touch;
      touch.id = Integer<int>(parts[0], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "touch id");
      if (parts[1].size() != 1 || kPhases.find(parts[1][0]) == std::string_view::npos)
        Fail("unknown touch phase '" + std::string(parts[1]) + "'");
      touch.phase = static_cast<TouchPhase>(kPhases.find(parts[1][0]));
      touch.x = Float(parts[2], "touch x");
      touch.y = Float(parts[3], "touch y");
      input.touches.push_back(touch);
      break;
    }
    // Not reached for an unknown letter, which was refused above.
    default:
      break;
  }
}

// Reads lines one at a time with their numbers.
class Lines {
 public:
  explicit Lines(std::string_view body) : body_(body) {}
  bool Next(std::string_view& line) {
    if (pos_ >= body_.size()) return false;
    // The body must end with a newline, or this search would find nothing and pos_ would wrap to
    // the start. ParseReplay cuts the body just after one.
    const std::size_t end = body_.find('\n', pos_);
    line = body_.substr(pos_, end - pos_);
    pos_ = end + 1;
    // Counted as the line is handed out, so number() names the line being parsed when a Damage is
    // thrown.
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view body_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// Reads the next line and insists on its keyword, which is what fixes the order of the header. The
// words outlive the local `line` because they point into the replay text itself.
std::vector<std::string_view> Required(Lines& lines, std::string_view keyword) {
  std::string_view line;
  if (!lines.Next(line)) Fail("it ends before its '" + std::string(keyword) + "' line");
  auto words = Words(line);
  if (words[0] != keyword) Fail("expected a '" + std::string(keyword) + "' line");
  return words;
}

std::string TooLong(std::uint64_t frames) {
  return "it holds " + std::to_string(frames) + " frames, more than a week of game time (" + std::to_string(kMaxCount) +
         " frames)";
}

// With `visit`, each event goes to it (until it returns false) instead of into `events`.
Replay ParseBody(Lines& lines, const ReplayVisitor* visit) {
  Replay replay;
  bool visiting = visit != nullptr;
  auto keep = [&](ReplayEvent&& event) {
    // Once the visitor has returned false, events are dropped, but the remaining lines are still
    // parsed and their errors still reported.
    if (!visit)
      replay.events.push_back(std::move(event));
    else if (visiting)
      visiting = (*visit)(event);
  };
  std::string_view line;
  // Skipped through Next rather than by offset, so that line numbers in messages count from the
  // top of the file.
  lines.Next(line);  // the first line, read by the caller

  auto words = Required(lines, "game");
  Expect(words, 2, "game VERSION");
  replay.game = DecodeName(words[1]);

  words = Required(lines, "seed");
  Expect(words, 2, "seed N");
  replay.seed = Integer<std::uint32_t>(words[1], 0, std::numeric_limits<std::uint32_t>::max(), "seed");

  words = Required(lines, "input");
  Expect(words, 2, "input desktop|keyboard|mouse|touch|finger");
  bool known = false;
  // Goes through the writer's own MethodName, so both directions share one set of words. A new
  // method has to be added to this list too, or a recording made with it is refused.
  for (InputMethod method : {InputMethod::KeyboardInput, InputMethod::MouseInput, InputMethod::TouchInput,
                             InputMethod::DesktopInput, InputMethod::FingerDownInput})
    if (words[1] == MethodName(method)) {
      replay.inputType = method;
      known = true;
    }
  if (!known) Fail("unknown steering method '" + std::string(words[1]) + "'");

  words = Required(lines, "screen");
  Expect(words, 3, "screen W H");
  replay.screenWidth = Integer<int>(words[1], 1, kMaxScreen, "width");
  replay.screenHeight = Integer<int>(words[2], 1, kMaxScreen, "height");

  while (true) {
    if (!lines.Next(line)) Fail("it ends before its 'begin' line");
    words = Words(line);
    if (words[0] == "begin") {
      Expect(words, 1, "begin");
      break;
    }
    if (words[0] != "pref") Fail("expected a 'pref' or the 'begin' line");
    Expect(words, 3, "pref KEY VALUE");
    std::string key = DecodeName(words[1]);
    if (replay.prefs.count(key)) Fail("the saved integer " + key + " is given twice");
    replay.prefs[key] = Integer<std::int32_t>(words[2], std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max(), "value");
  }

  // The size in force, carried from line to line: a later screen line changes it for the f lines
  // that follow, and each frame event gets a copy below.
  int width = replay.screenWidth;
  int height = replay.screenHeight;
  std::uint64_t frames = 0;
  while (true) {
    if (!lines.Next(line)) Fail("it ends before its 'end' line");
    words = Words(line);
    const std::string_view keyword = words[0];
    if (keyword == "end") {
      Expect(words, 3, "end FRAMES DIGEST");
      replay.frames = Integer<std::uint64_t>(words[1], 0, std::numeric_limits<std::uint64_t>::max(), "frames");
      // Tested before the comparison with the counted frames, so an overlong claim gets the
      // message about length.
      if (replay.frames > kMaxCount) Fail(TooLong(replay.frames));
      if (replay.frames != frames)
        Fail("it says " + std::to_string(replay.frames) + " frames but holds " + std::to_string(frames));
      replay.stateDigest = HexDigest(words[2], "digest");
      break;
    }
    if (keyword == "f") {
      if (words.size() < 2) Fail("expected 'f COUNT [FIELDS]'");
      ReplayEvent event;
      event.count = Integer<std::uint64_t>(words[1], 1, std::numeric_limits<std::uint64_t>::max(), "count");
      // Subtracting keeps the test from overflowing, as `frames` never exceeds the limit. With a
      // limit of 100, 90 frames read and a count of 20, 20 > 10 refuses it and the message says
      // 110. A count above the limit by itself is reported alone, so that the sum in the message
      // cannot wrap either.
      if (event.count > kMaxCount - frames) Fail(TooLong(event.count > kMaxCount ? event.count : frames + event.count));
      frames += event.count;
      std::string seen;
      for (std::size_t i = 2; i < words.size(); ++i) ParseFrameField(words[i], event.input, seen);
      event.input.screenWidth = width;
      event.input.screenHeight = height;
      keep(std::move(event));
    } else if (keyword == "set") {
      Expect(words, 3, "set KEY VALUE");
      ReplayEvent event;
      event.kind = ReplayEvent::Kind::Set;
      event.name = DecodeName(words[1]);
      event.value = Integer<std::int32_t>(words[2], std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max(), "value");
      keep(std::move(event));
    } else if (keyword == "press") {
      Expect(words, 2, "press NAME");
      ReplayEvent event;
      event.kind = ReplayEvent::Kind::Press;
      event.name = DecodeName(words[1]);
      keep(std::move(event));
    } else if (keyword == "service" || keyword == "lay") {
      const bool service = keyword == "service";
      if (words.size() < 2) Fail(service ? "expected 'service WHAT ...'" : "expected 'lay TYPE LANE'");
      ReplayEvent event;
      event.kind = service ? ReplayEvent::Kind::Service : ReplayEvent::Kind::Lay;
      // The keyword is left out and the rest decoded word by word. Whether the command makes sense
      // is not judged here; it is found out when it is run.
      for (std::size_t i = 1; i < words.size(); ++i) event.words.push_back(DecodeName(words[i]));
      keep(std::move(event));
    } else if (keyword == "screen") {
      Expect(words, 3, "screen W H");
      width = Integer<int>(words[1], 1, kMaxScreen, "width");
      height = Integer<int>(words[2], 1, kMaxScreen, "height");
    } else {
      Fail("unknown line '" + std::string(keyword) + "'");
    }
  }
  if (lines.Next(line)) Fail("lines after the 'end' line");
  return replay;
}

}  // namespace

// Starts from the same value as ReplayWriter's running hash, which is why the digest of a body can
// be compared with its check line.
std::uint64_t ReplayDigest(std::string_view bytes) { return Fnv(kFnvOffset, bytes); }

// Each other byte becomes '%' and two capital hex digits: "Road 1" gives "Road%201". Text in UTF-8
// is escaped byte by byte, so the result is plain ASCII without spaces.
std::string EncodeName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (SafeNameChar(c)) {
      out += c;
    } else {
      // Unsigned first: a negative char shifted right would give a negative index into the digits.
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += "0123456789ABCDEF"[byte >> 4];
      out += "0123456789ABCDEF"[byte & 15];
    }
  }
  return out;
}

// Lists and flags that are empty or unset are left out, so three frames with the pointer just
// pressed and held, at zero, read "f 3 p=DH". The screen size is not part of the line; the writer
// puts it on a line of its own.
std::string EncodeFrame(const InputState& input, std::uint64_t count) {
  std::string line = "f " + std::to_string(count);
  if (!input.keysDown.empty()) {
    line += " k=";
    for (std::size_t i = 0; i < input.keysDown.size(); ++i)
      line += (i ? "," : "") + std::string(KeyName(input.keysDown[i]));
  }
  if (!input.padDown.empty()) {
    line += " g=";
    for (std::size_t i = 0; i < input.padDown.size(); ++i)
      line += (i ? "," : "") + std::string(PadButtonName(input.padDown[i]));
  }
  if (input.pointerDown || input.pointerHeld || input.pointerUp) {
    line += " p=";
    if (input.pointerDown) line += 'D';
    if (input.pointerHeld) line += 'H';
    if (input.pointerUp) line += 'U';
  }
  // Compared by bits, so a coordinate of -0.0 is written out rather than taken for the omitted
  // zero.
  if (!SameBits(input.pointerX, 0.f)) line += " x=" + Number(input.pointerX);
  if (!SameBits(input.pointerY, 0.f)) line += " y=" + Number(input.pointerY);
  for (const Touch& touch : input.touches) {
    const auto phase = static_cast<std::size_t>(touch.phase);
    // A phase outside the table is written as '?' instead of reading past its end; ParseFrameField
    // refuses that letter.
    line += " t=" + std::to_string(touch.id) + ":" + (phase < kPhases.size() ? kPhases[phase] : '?') + ":" +
            Number(touch.x) + ":" + Number(touch.y);
  }
  return line;
}

ReplayWriter::ReplayWriter(std::ostream& out, const Replay& header)
    : out_(out), hash_(kFnvOffset), screenWidth_(header.screenWidth), screenHeight_(header.screenHeight) {
  Line(std::string(kMagic) + std::to_string(kReplayVersion));
  // An empty name would leave the line ending in a space, which Words refuses, so a word stands in
  // for it.
  Line("game " + EncodeName(header.game.empty() ? "unknown" : header.game));
  Line("seed " + std::to_string(header.seed));
  Line(std::string("input ") + MethodName(header.inputType));
  Line("screen " + std::to_string(header.screenWidth) + " " + std::to_string(header.screenHeight));
  for (const auto& [key, value] : header.prefs) Line("pref " + EncodeName(key) + " " + std::to_string(value));
  Line("begin");
}

// The newline is hashed as well, because the reader's digest is over the raw bytes of the body. A
// line written to out_ without passing here would make the check fail.
void ReplayWriter::Line(const std::string& text) {
  hash_ = Fnv(hash_, text);
  hash_ = Fnv(hash_, "\n");
  out_ << text << '\n';
}

// Writes the waiting run of equal frames, if there is one. Whatever is to stand after those frames
// in the file must call this first.
void ReplayWriter::FlushFrames() {
  if (!pending_) return;
  Line(EncodeFrame(*pending_, pendingCount_));
  pending_.reset();
  pendingCount_ = 0;
}

// Merges runs: inputs A, A, A, B write "f 3" for A when B arrives, while B waits for the next
// change, another kind of line or End.
void ReplayWriter::Frame(const InputState& input) {
  if (ended_) return;
  ++frames_;
  if (pending_ && SameInput(*pending_, input)) {
    ++pendingCount_;
    return;
  }
  // Before the screen line below, since the waiting frames were played at the old size.
  FlushFrames();
  if (input.screenWidth != screenWidth_ || input.screenHeight != screenHeight_) {
    screenWidth_ = input.screenWidth;
    screenHeight_ = input.screenHeight;
    Line("screen " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_));
  }
  pending_ = input;
  pendingCount_ = 1;
}

void ReplayWriter::Set(const std::string& key, std::int32_t value) {
  if (ended_) return;
  // Without this the set would land ahead of frames that were played before it, and the replay
  // would apply it too early.
  FlushFrames();
  Line("set " + EncodeName(key) + " " + std::to_string(value));
}

void ReplayWriter::Press(const std::string& objectName) {
  if (ended_) return;
  FlushFrames();
  Line("press " + EncodeName(objectName));
}

void ReplayWriter::Service(const std::vector<std::string>& words) { Command("service", words); }

void ReplayWriter::Lay(const std::vector<std::string>& words) { Command("lay", words); }

void ReplayWriter::Command(const char* keyword, const std::vector<std::string>& words) {
  // Without words there would be a bare keyword, which ParseBody refuses.
  if (ended_ || words.empty()) return;
  FlushFrames();
  std::string line = keyword;
  for (const std::string& word : words) line += " " + EncodeName(word);
  Line(line);
}

void ReplayWriter::End(std::uint64_t stateDigest) {
  if (ended_) return;
  FlushFrames();
  Line("end " + std::to_string(frames_) + " " + Hex(stateDigest));
  // Written directly rather than through Line, as the check covers the lines before it and cannot
  // include itself.
  out_ << "check " << Hex(hash_) << '\n';
  out_.flush();
  // From here on the writing methods do nothing, so no line can follow the check line and a second
  // End adds nothing.
  ended_ = true;
}

ReplayParse ParseReplay(std::string_view text) { return ParseReplay(text, nullptr); }

std::string ReplayFirstLineError(std::string_view text) {
  const std::string expectedFirst = std::string(kMagic) + std::to_string(kReplayVersion);
  // With no newline yet, find gives npos and the whole text is taken as the line, so this also
  // works on the first part of a file that is still being read.
  const std::string_view first = text.substr(0, text.find('\n'));
  if (first.substr(0, kMagic.size()) != kMagic)
    return "is not a Lanewise replay (its first line is not \"" + expectedFirst + "\")";
  const std::string_view version = first.substr(kMagic.size());
  int number = 0;
  auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), number);
  // "2x" or nothing after the magic words is no replay at all; a whole number other than the
  // present version gets the message about versions below. An empty result means the line is good.
  if (version.empty() || ec != std::errc() || end != version.data() + version.size())
    return "is not a Lanewise replay (its first line is not \"" + expectedFirst + "\")";
  if (number != kReplayVersion)
    return "is a replay of version " + std::string(version) + "; this game plays version " +
           std::to_string(kReplayVersion) + " only";
  return {};
}

ReplayParse ParseReplay(std::string_view text, const ReplayVisitor* visit) {
  ReplayParse result;
  result.error = ReplayFirstLineError(text);
  if (!result.error.empty()) return result;

  // The last line vouches for every byte before it.
  if (text.empty() || text.back() != '\n') {
    result.error = "is cut off: it does not end with a whole line (was the recording stopped before it ended?)";
    return result;
  }
  // The search starts before the final newline, to find the one that ends the line above. In
  // "a\nb\n" the final one is at 3, the search from 2 finds 1, and the last line starts at 2. The
  // first-line check has already ensured that the text is long enough for the subtraction.
  const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;  // npos + 1 == 0
  const std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
  const std::string_view body = text.substr(0, lastStart);
  if (last.substr(0, 6) != "check " || lastStart == 0) {
    result.error = "is cut off: it has no check line at its end (was the recording stopped before it ended?)";
    return result;
  }
  std::uint64_t check = 0;
  try {
    check = HexDigest(last.substr(6), "check");
  } catch (const Damage& damage) {
    result.error = "is damaged: its last line: " + damage.reason;
    return result;
  }
  // Compared before the body is parsed, so altered bytes are reported as such rather than as a
  // puzzling error on some line.
  if (check != ReplayDigest(body)) {
    result.error = "is damaged: its contents do not match its check line";
    return result;
  }
  Lines lines(body);
  try {
    // Events reach the visitor while later lines are still unread, so an error further down comes
    // after earlier events have been acted on. A caller that must not act on a bad file parses it
    // once beforehand, as RunReplay does.
    result.replay = ParseBody(lines, visit);
  } catch (const Damage& damage) {
    result.replay.reset();
    result.error = "is damaged: line " + std::to_string(lines.number()) + ": " + damage.reason;
  }
  return result;
}

}  // namespace lw
