// The replay file on its own: what is written reads back to the same bits, and anything that is
// not a whole replay of this version is refused with a reason.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

#include "app/replay_format.h"

namespace lw {
namespace {

// Writes one small session through ReplayWriter into a string and uses that text as raw material:
// it is parsed and unfolded frame by frame, searched for exact lines, or damaged in one place to
// see the refusal. Header, Frame and Recorded decide its spelling, and the tests look for pieces
// of it literally, so a value changed there has to be changed in the searches and replacements
// too. Resigned renews the check after an edit, which lets the damage get past the check to the
// parser behind it.
InputState Frame(std::initializer_list<Key> keys = {}, bool down = false, bool held = false, bool up = false,
                 float x = 0.f, float y = 0.f, std::vector<Touch> touches = {}) {
  // Gamepad buttons and screen size keep InputState's defaults. That size reaches the file: the
  // "screen 1080 1920" line that IdenticalFramesShareALine looks for comes from here, not from the
  // header's 720 by 1280.
  InputState input;
  input.keysDown = keys;
  input.pointerDown = down;
  input.pointerHeld = held;
  input.pointerUp = up;
  input.pointerX = x;
  input.pointerY = y;
  input.touches = std::move(touches);
  return input;
}

// Comparing with == would take -0 for 0, and the pointer frame with x at -0.f would then pass even
// if its sign were lost.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameInput(const InputState& a, const InputState& b) {
  EXPECT_EQ(a.keysDown, b.keysDown);
  EXPECT_EQ(a.padDown, b.padDown);
  EXPECT_EQ(a.pointerDown, b.pointerDown);
  EXPECT_EQ(a.pointerHeld, b.pointerHeld);
  EXPECT_EQ(a.pointerUp, b.pointerUp);
  EXPECT_TRUE(SameBits(a.pointerX, b.pointerX)) << a.pointerX << " vs " << b.pointerX;
  EXPECT_TRUE(SameBits(a.pointerY, b.pointerY)) << a.pointerY << " vs " << b.pointerY;
  EXPECT_EQ(a.screenWidth, b.screenWidth);
  EXPECT_EQ(a.screenHeight, b.screenHeight);
  // Ends this function before the loop can index past the shorter list; the calling test goes on
  // to its next frame.
  ASSERT_EQ(a.touches.size(), b.touches.size());
  for (std::size_t i = 0; i < a.touches.size(); ++i) {
    EXPECT_EQ(a.touches[i].id, b.touches[i].id);
    EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
    EXPECT_TRUE(SameBits(a.touches[i].x, b.touches[i].x));
    EXPECT_TRUE(SameBits(a.touches[i].y, b.touches[i].y));
  }
}

Replay Header() {
  Replay header;
  header.game = "0.1.0";
  header.seed = std::numeric_limits<std::uint32_t>::max();
  header.inputType = InputMethod::TouchInput;
  header.screenWidth = 720;
  header.screenHeight = 1280;
  // The values sit at both ends of 32 bits, and the odd key holds a space, a percent sign and a
  // newline, which have to be escaped. The refusal cases rely on this map: they edit the "BUY1 1"
  // line and the "%25" that stands for the percent sign.
  header.prefs = {{"Coins", INT_MAX}, {"HighScore", INT_MIN}, {"odd key with spaces%\n", -1}, {"BUY1", 1}};
  return header;
}

// A small recorded session: frames of every kind, writes and presses between them.
std::string Recorded(std::vector<InputState>& frames) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  // Thirteen frames, 0 to 12. The code below picks frames 2, 10 and 11 by index, and places the
  // press, the service answer and the lay before frames 5, 7 and 9, so a frame inserted here
  // shifts what those numbers mean.
  frames = {
      Frame(),
      Frame(),
      Frame(),
      Frame({Key::Left}),
      Frame({Key::Right, Key::Left, Key::Right}),
      Frame({}, true, true, false, 539.5f, 960.25f),
      Frame({}, false, true, false, 539.5f, 960.25f),
      Frame({}, false, true, true, -0.f, 1e-7f),
      Frame({Key::Space, Key::Escape}, false, false, false, tiny, 3.4e38f),
      Frame({Key::Enter, Key::P}),
      Frame(),
      Frame(),
      Frame({}, false, false, false, 0.1f, 0.2f,
            {{0, TouchPhase::Began, 1.f, 2.f},
             {7, TouchPhase::Moved, 0.3f, -4.f},
             {-3, TouchPhase::Stationary, 5.f, 6.f},
             {INT_MAX, TouchPhase::Ended, 7.f, 8.f},
             {INT_MIN, TouchPhase::Canceled, 9.f, 10.f}}),
  };
  frames[2].screenWidth = 500;  // a resized window
  frames[2].screenHeight = 900;
  frames[10].padDown = {PadButton::Start, PadButton::A, PadButton::B, PadButton::Back};
  frames[11].padDown = {PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::DpadLeft, PadButton::DpadRight};
  frames[11].keysDown = {Key::Left};
  // The frames after the resize carry the new size as well; without this, frame 3 would go back to
  // 1080 by 1920 and the text would hold a second change of screen.
  for (std::size_t i = 3; i < frames.size(); ++i) {
    frames[i].screenWidth = 500;
    frames[i].screenHeight = 900;
  }
  std::ostringstream out;
  ReplayWriter writer(out, Header());
  writer.Set("Coins", 250);
  writer.Frame(frames[0]);
  writer.Frame(frames[1]);
  // The events are written before frame `i`, so a reader meets them after exactly `i` frames: the
  // press at 5, the service at 7, the lay at 9. The round-trip test expects those numbers.
  for (std::size_t i = 2; i < frames.size(); ++i) {
    if (i == 5) writer.Press("Garage.ownedPackMarks[0]");
    if (i == 7) writer.Service({"share-result", "not shared"});
    if (i == 9) writer.Lay({"COINS", "LR"});
    writer.Frame(frames[i]);
  }
  // Together with the last frame already written this makes 501 equal frames in a row, hence the
  // "f 501" looked for below, and 513 frames in all.
  for (int i = 0; i < 500; ++i) writer.Frame(frames.back());
  writer.End(0x0123456789abcdefull);
  return out.str();
}

TEST(ReplayFormat, ReadsBackWhatWasWrittenToTheBit) {
  std::vector<InputState> frames;
  const std::string text = Recorded(frames);
  const ReplayParse parsed = ParseReplay(text);
  ASSERT_TRUE(parsed.replay) << parsed.error << "\n" << text;
  const Replay& replay = *parsed.replay;
  const Replay header = Header();
  EXPECT_EQ(replay.game, header.game);
  EXPECT_EQ(replay.seed, header.seed);
  EXPECT_EQ(replay.inputType, header.inputType);
  EXPECT_EQ(replay.screenWidth, header.screenWidth);
  EXPECT_EQ(replay.screenHeight, header.screenHeight);
  EXPECT_EQ(replay.prefs, header.prefs);
  EXPECT_EQ(replay.frames, frames.size() + 500);
  EXPECT_EQ(replay.stateDigest, 0x0123456789abcdefull);

  // Unfold the events back into the frames, the write and the press.
  std::vector<InputState> played;
  std::vector<std::string> between;
  for (const ReplayEvent& event : replay.events) {
    if (event.kind == ReplayEvent::Kind::Frames) {
      for (std::uint64_t i = 0; i < event.count; ++i) played.push_back(event.input);
    } else if (event.kind == ReplayEvent::Kind::Set) {
      // The number in front is how many frames have been unfolded so far, which pins the event to
      // its place between frames and not just to its order among the events.
      between.push_back(std::to_string(played.size()) + " set " + event.name + "=" + std::to_string(event.value));
    } else if (event.kind == ReplayEvent::Kind::Press) {
      between.push_back(std::to_string(played.size()) + " press " + event.name);
    } else {
      std::string words;
      for (const std::string& word : event.words) words += "|" + word;
      const char* kind = event.kind == ReplayEvent::Kind::Lay ? " lay " : " service ";
      between.push_back(std::to_string(played.size()) + kind + words);
    }
  }
  ASSERT_EQ(played.size(), frames.size() + 500);
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // Frames 13 to 512 are the repeats of the last one, so their index is held at 12.
    ExpectSameInput(played[i], frames[std::min(i, frames.size() - 1)]);
  }
  EXPECT_EQ(between, (std::vector<std::string>{"0 set Coins=250", "5 press Garage.ownedPackMarks[0]",
                                               "7 service |share-result|not shared", "9 lay |COINS|LR"}));
}

TEST(ReplayFormat, IdenticalFramesShareALine) {
  std::vector<InputState> frames;
  const std::string text = Recorded(frames);
  EXPECT_NE(text.find("\nf 501 x=0.1 y=0.2 t=0:B:1:2 "), std::string::npos) << text;
  // Frames 0 and 1 are equal and share "f 2". Frame 2 has the same empty input but another screen
  // size, so the "screen" line parts it from them, and the key in frame 3 keeps it at "f 1".
  EXPECT_NE(text.find("\nset Coins 250\nscreen 1080 1920\nf 2\nscreen 500 900\nf 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nscreen 500 900\n"), std::string::npos);
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The text with its last line replaced by a check that matches the rest again: damage that the
// check alone would not catch, as a careless tool could leave it.
std::string Resigned(const std::string& text) {
  // Takes the last "check " in the text, so whatever stood after it is dropped, be it a real
  // digest or the "check x" that the case without an end puts there.
  const std::size_t last = text.rfind("check ");
  const std::string body = text.substr(0, last);
  return body + "check " + Hex(ReplayDigest(body)) + "\n";
}

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // Text that is not found is a failure of the test itself: the text would come back unedited and
  // the case would no longer try its damage. When there are several matches the first is changed,
  // as with "x=539.5", which two frames hold.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ReplayFormat, RefusesWhatItWouldHaveToGuess) {
  std::vector<InputState> frames;
  const std::string good = Recorded(frames);
  ASSERT_TRUE(ParseReplay(Resigned(good)).replay) << "re-signing alone must not damage";
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  std::string flipped = good;
  // Flips one bit of the middle byte and keeps the length and the last newline, so the text does
  // not look cut off; it is left unsigned so that the check has to notice.
  flipped[flipped.size() / 2] ^= 0x20;
  // Cases without Resigned must be answered before or by the check: wrong versions, cut texts, a
  // changed byte. The others carry a fitting check and must be caught by the parser. Limits are
  // passed by one, such as 2147483648 for a value and 4294967296 for the seed. Turning "f 2" into
  // "f 3" makes the lines add up to 514 while "end" still says 513.
  const std::vector<Case> cases{
      {"empty", "", "is not a Lanewise replay"},
      {"another program's text", "hello\nworld\n", "is not a Lanewise replay"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'), "is not a Lanewise replay"},
      {"a later version", ReplaceOnce(good, "lanewise-replay 2\n", "lanewise-replay 3\n"), "version 3"},
      // Recorded before each run's road had a random source of its own: refused by its version.
      {"an earlier version", ReplaceOnce(good, "lanewise-replay 2\n", "lanewise-replay 1\n"), "version 1"},
      {"no version", ReplaceOnce(good, "lanewise-replay 2\n", "lanewise-replay one\n"), "is not a Lanewise replay"},
      {"cut off mid-line", good.substr(0, good.size() / 2), "is cut off"},
      {"cut off at a line", good.substr(0, good.rfind("end ")), "is cut off"},
      {"no last newline", good.substr(0, good.size() - 1), "is cut off"},
      {"one byte changed", flipped, "do not match its check"},
      {"a broken check", ReplaceOnce(good, "\ncheck ", "\ncheck zz"), "is damaged"},
      {"windows line ends", Resigned(ReplaceOnce(good, "\nbegin\n", "\nbegin\r\n")), "is damaged: line"},
      {"unknown line", Resigned(ReplaceOnce(good, "\nbegin\n", "\nbegin\nwarp 9\n")), "unknown line 'warp'"},
      {"unknown frame field", Resigned(ReplaceOnce(good, "f 1 k=Left", "f 1 z=1 k=Left")), "unknown frame field"},
      {"unknown key", Resigned(ReplaceOnce(good, "k=Left", "k=Up")), "unknown key"},
      {"unknown gamepad button", Resigned(ReplaceOnce(good, "g=Start", "g=Turbo")), "unknown gamepad button"},
      {"an empty button list", Resigned(ReplaceOnce(good, "g=Start,A", "g=,A")), "unknown gamepad button"},
      {"a field twice", Resigned(ReplaceOnce(good, "k=Left", "k=Left k=Left")), "given twice"},
      {"a pointer flag twice", Resigned(ReplaceOnce(good, "p=DH ", "p=DD ")), "given twice"},
      {"a bad number", Resigned(ReplaceOnce(good, "x=539.5", "x=5x9")), "is not a number"},
      {"a bad touch", Resigned(ReplaceOnce(good, "t=7:M:", "t=7:Q:")), "touch phase"},
      {"a short touch", Resigned(ReplaceOnce(good, "t=7:M:0.3:-4", "t=7:M:0.3")), "id:phase:x:y"},
      {"zero frames", Resigned(ReplaceOnce(good, "\nf 2\n", "\nf 0\n")), "count"},
      {"frames do not add up", Resigned(ReplaceOnce(good, "\nf 2\n", "\nf 3\n")), "frames but holds"},
      {"a stray space", Resigned(ReplaceOnce(good, "\nf 2\n", "\nf  2\n")), "stray space"},
      {"a key given twice", Resigned(ReplaceOnce(good, "pref BUY1 1\n", "pref BUY1 1\npref BUY1 2\n")), "twice"},
      {"a value beyond 32 bits", Resigned(ReplaceOnce(good, "pref BUY1 1\n", "pref BUY1 2147483648\n")), "value"},
      {"a broken escape", Resigned(ReplaceOnce(good, "%25", "%2")), "escape"},
      {"an unescaped name", Resigned(ReplaceOnce(good, "pref BUY1", "pref B\x01UY1")), "encoded"},
      {"no seed", Resigned(ReplaceOnce(good, "seed 4294967295\n", "")), "'seed'"},
      {"a seed too large", Resigned(ReplaceOnce(good, "seed 4294967295\n", "seed 4294967296\n")), "seed"},
      {"an unknown steering", Resigned(ReplaceOnce(good, "input touch\n", "input joystick\n")), "steering"},
      {"a screen of nothing", Resigned(ReplaceOnce(good, "screen 720 1280\n", "screen 0 1280\n")), "width"},
      {"lines after the end", Resigned(ReplaceOnce(good, "\ncheck ", "\nf 1\ncheck ")), "after the 'end'"},
      {"a bare service", Resigned(ReplaceOnce(good, "service share-result not%20shared", "service")), "'service WHAT"},
      {"a bare lay", Resigned(ReplaceOnce(good, "lay COINS LR", "lay")), "'lay TYPE LANE'"},
      {"no end", Resigned(good.substr(0, good.rfind("end ")) + "check x\n"), "ends before its 'end'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReplayParse parsed = ParseReplay(c.text);
    EXPECT_FALSE(parsed.replay);
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
  }
}

TEST(ReplayFormat, NamesSurviveAnyBytes) {
  std::string every;
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  const std::string encoded = EncodeName(every);
  // The length 5 is given because the zero byte is one of the characters searched for; without it
  // the string would end before that byte.
  EXPECT_EQ(encoded.find_first_of(std::string(" \n\r\t\0", 5)), std::string::npos) << encoded;
  std::ostringstream out;
  Replay header = Header();
  // The name is tried both as a header key and as a press, since the two are written and read at
  // different places in the file.
  header.prefs = {{every, 5}};
  ReplayWriter writer(out, header);
  writer.Press(every);
  writer.End(1);
  const ReplayParse parsed = ParseReplay(out.str());
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_EQ(parsed.replay->prefs.begin()->first, every);
  ASSERT_EQ(parsed.replay->events.size(), 1u);
  EXPECT_EQ(parsed.replay->events[0].name, every);
}

}  // namespace
}  // namespace lw
