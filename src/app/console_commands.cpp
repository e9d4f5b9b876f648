#include "app/console_commands.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/dump.h"
#include "app/input_names.h"
#include "app/old_names.h"
#include "app/road_commands.h"
#include "app/service_commands.h"
#include "app/session.h"
#include "platform/float_text.h"
#include "platform/screen_capture.h"
#include "platform/ui.h"
#include "platform/ui_events.h"

namespace lw {

namespace {
using nlohmann::json;

constexpr long long kMaxFrames = 100'000'000;  // about 9 days of game time: a typo, not a plan

// The words after a command's name, read against its usage line.
class Arguments {
 public:
  Arguments(const CommandWords& words, std::string usage) : words_(words), usage_(std::move(usage)) {}

  std::size_t size() const { return words_.size(); }
  const std::string& operator[](std::size_t i) const { return words_[i]; }
  const CommandWords& all() const { return words_; }

  void ExpectCount(std::size_t count) const {
    if (words_.size() != count) Refuse();
  }
  [[noreturn]] void Refuse() const { throw CommandError("usage: " + usage_); }

  long long Integer(std::size_t i, long long lo, long long hi, const char* what) const {
    const std::string& word = words_[i];
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < lo || value > hi)
      throw CommandError(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + word + "'");
    return value;
  }

  float Number(std::size_t i, const char* what) const {
    const std::string& word = words_[i];
    float value = 0;
    if (!ParseFloat(word, value) || !std::isfinite(value))
      throw CommandError(std::string(what) + " must be a number, not '" + word + "'");
    return value;
  }

 private:
  const CommandWords& words_;
  std::string usage_;
};

json Ran(Session& session, std::string_view command) {
  return {{"ok", command}, {"frame", session.scene().clock().frame()}};
}

// Builds a table entry from a parser (words to typed arguments, refusing a malformed line before
// anything runs) and an action (what the arguments make the game do). An action that returns
// null answers the usual {"ok": NAME, "frame": N}.
template <class Args>
ConsoleCommand Entry(std::string_view name, std::string_view arguments, Args (*parse)(const Arguments&),
                     json (*act)(CommandContext&, const Args&), std::string_view help) {
  ConsoleCommand command{name, arguments, help, {}};
  command.run = [name, parse, act, usage = command.Usage()](CommandContext& context, const CommandWords& words) {
    const Args args = parse(Arguments(words, usage));
    json answer = act(context, args);
    return answer.is_null() ? Ran(context.session, name) : answer;
  };
  return command;
}

struct Nothing {};
Nothing NoArguments(const Arguments& a) {
  a.ExpectCount(0);
  return {};
}

// frames N, wait S

long long ParseFrames(const Arguments& a) {
  a.ExpectCount(1);
  return a.Integer(0, 0, kMaxFrames, "N");
}
json RunFrames(CommandContext& c, const long long& n) {
  for (long long i = 0; i < n; ++i) c.session.Frame(InputState{});
  return nullptr;
}

float ParseSeconds(const Arguments& a) {
  a.ExpectCount(1);
  const float seconds = a.Number(0, "SECONDS");
  if (seconds < 0 || seconds * Clock::kFramesPerSecond > kMaxFrames)
    throw CommandError("SECONDS must be from 0 to " + std::to_string(kMaxFrames / Clock::kFramesPerSecond));
  return seconds;
}
json RunWait(CommandContext& c, const float& seconds) {
  const Clock& clock = c.session.scene().clock();
  const double until = clock.exactTime() + seconds;
  while (clock.exactTime() + 1e-9 < until) {
    // A paused game's clock stands still, so the time would never come.
    if (c.session.scene().paused())
      throw CommandError("the game is paused and its clock stands still; resume it first (key P)");
    c.session.Frame(InputState{});
  }
  return nullptr;
}

// key NAME

Key ParseKey(const Arguments& a) {
  a.ExpectCount(1);
  if (const auto key = KeyNamed(a[0])) return *key;
  throw CommandError("unknown key '" + a[0] + "' (" + KeyNames(", ") + ")");
}
json RunKey(CommandContext& c, const Key& key) {
  InputState input;
  input.keysDown.push_back(key);
  c.session.Frame(input);
  return nullptr;
}

// pad BUTTON

PadButton ParsePad(const Arguments& a) {
  a.ExpectCount(1);
  if (const auto button = PadButtonNamed(a[0])) return *button;
  throw CommandError("unknown gamepad button '" + a[0] + "' (" + PadButtonNames(", ") + ")");
}
json RunPad(CommandContext& c, const PadButton& button) {
  InputState input;
  input.padDown.push_back(button);
  c.session.Frame(input);
  return nullptr;
}

// click X Y, hold X Y FRAMES

struct Hold {
  float x = 0;
  float y = 0;
  long long frames = 1;
};
Hold ParseClick(const Arguments& a) {
  a.ExpectCount(2);
  return {a.Number(0, "X"), a.Number(1, "Y"), 1};
}
Hold ParseHold(const Arguments& a) {
  a.ExpectCount(3);
  return {a.Number(0, "X"), a.Number(1, "Y"), a.Integer(2, 1, kMaxFrames, "FRAMES")};
}
json RunHold(CommandContext& c, const Hold& hold) {
  for (long long i = 0; i < hold.frames; ++i) {
    InputState input;
    input.pointerX = hold.x;
    input.pointerY = hold.y;
    input.pointerHeld = true;
    input.pointerDown = i == 0;
    input.pointerUp = i == hold.frames - 1;
    c.session.Frame(input);
  }
  return nullptr;
}

// lift X Y [X Y ...]

std::vector<Touch> ParseLift(const Arguments& a) {
  if (a.size() < 2 || a.size() % 2 != 0) a.Refuse();
  std::vector<Touch> touches;
  for (std::size_t i = 0; i + 1 < a.size(); i += 2)
    touches.push_back({static_cast<int>(i / 2), TouchPhase::Ended, a.Number(i, "X"), a.Number(i + 1, "Y")});
  return touches;
}
json RunLift(CommandContext& c, const std::vector<Touch>& touches) {
  InputState input;
  input.touches = touches;
  c.session.Frame(input);
  return nullptr;
}

// press NAME, toggle NAME on|off

struct PressArgs {
  std::string name;
  std::optional<bool> on;  // toggle only: the state asked for
};
// A name the console gave an object before it was renamed is refused with the new one, so that an
// old script says what to write.
void RefuseOldName(const std::string& name) {
  if (const std::string* now = NewObjectName(name))
    throw CommandError(name + " is now called " + *now + " (docs/names.md)");
}

PressArgs ParsePress(const Arguments& a) {
  a.ExpectCount(1);
  RefuseOldName(a[0]);
  return {a[0], std::nullopt};
}
PressArgs ParseToggle(const Arguments& a) {
  a.ExpectCount(2);
  if (a[1] != "on" && a[1] != "off") a.Refuse();
  RefuseOldName(a[0]);
  return {a[0], a[1] == "on"};
}

// The object a `press` or `toggle` names, if it can answer a press now.
GameObject& Pressable(Scene& scene, const std::string& name) {
  GameObject* object = scene.FindAny(name);
  if (!object) throw CommandError("no such button: " + name);
  auto* button = object->GetComponent<Button>();
  auto* toggle = object->GetComponent<Toggle>();
  if (!button && !toggle) throw CommandError(name + " is not a button");
  if (!object->activeInHierarchy()) throw CommandError("button " + name + " is hidden");
  if ((button && !button->interactable) || (toggle && !toggle->interactable))
    throw CommandError("button " + name + " is not interactable");
  return *object;
}

// The screen point at the centre of an element, as a finger would aim at it.
Vec2 CentreOnScreen(const Session& session, GameObject& element) {
  auto* rect = element.GetComponent<RectTransform>();
  const Rect r =
      CanvasPlacement::For(session.screenWidth(), session.screenHeight()).ToScreen(rect ? rect->CanvasRect() : Rect{});
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// What a player would call the element on top: its own name, or its nearest named parent's (the
// caption or decoration of an overlay is the overlay).
std::string NameOfCover(const GameObject* element) {
  for (; element; element = element->parent())
    if (element->listed && !element->name.empty()) return element->name;
  return "an unnamed element";
}

// Whether pressing `target` now flips a toggle or clicks a button (`on` given for a toggle).
bool WantsClick(GameObject& target, const PressArgs& args) {
  auto* toggle = target.GetComponent<Toggle>();
  if (args.on && !toggle) throw CommandError(args.name + " is not a toggle");
  return !args.on || toggle->isOn() != *args.on;
}

// A real tap: the pointer (and, for a touch screen, a finger) goes down and up at the element's
// centre in one frame, and the hit test that every click goes through decides what it lands on.
// When something else lies on top there the tap is not made and nothing changes.
json RunPress(CommandContext& c, const PressArgs& args) {
  Scene& scene = c.session.scene();
  GameObject& target = Pressable(scene, args.name);
  const bool click = WantsClick(target, args);
  const Vec2 at = CentreOnScreen(c.session, target);
  GameObject* top = UiEvents::HitTest(scene, at.x, at.y, c.session.screenWidth(), c.session.screenHeight());
  if (UiEvents::Handler(top) != &target)
    throw CommandError("button " + args.name + " is covered by " + NameOfCover(top));
  InputState input;
  if (click) {
    input.pointerX = at.x;
    input.pointerY = at.y;
    input.pointerDown = input.pointerHeld = input.pointerUp = true;
    input.touches.push_back({0, TouchPhase::Ended, at.x, at.y});
  }
  c.session.Frame(input);
  return nullptr;
}

// The old guard-test door: the press lands on the element whatever lies on top of it.
json RunForcePress(CommandContext& c, const PressArgs& args) {
  Scene& scene = c.session.scene();
  GameObject& target = Pressable(scene, args.name);
  InputState input;
  if (WantsClick(target, args)) {
    const Vec2 at = CentreOnScreen(c.session, target);
    input.pointerX = at.x;
    input.pointerY = at.y;
    input.pointerDown = input.pointerHeld = input.pointerUp = true;
    scene.uiEvents().ForceNextPress(&target);
  }
  c.session.Frame(input);
  return nullptr;
}

// wait-until POINTER JSON

struct Condition {
  json::json_pointer where;
  json value;
};
Condition ParseCondition(const Arguments& a) {
  if (a.size() < 2) a.Refuse();
  Condition condition;
  try {
    condition.where = json::json_pointer(a[0]);
  } catch (const json::exception&) {
    throw CommandError("'" + a[0] + "' is not a JSON pointer into the dump (/state, /objects/GameOver/shown)");
  }
  if (const json::json_pointer objects("/objects"); condition.where != objects) {
    json::json_pointer under = condition.where;
    while (!under.empty() && under.parent_pointer() != objects) under = under.parent_pointer();
    if (!under.empty()) RefuseOldName(under.back());
  }
  std::string text;
  for (std::size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
  condition.value = json::parse(text, nullptr, false);
  if (condition.value.is_discarded()) throw CommandError("'" + text + "' is not a JSON value");
  return condition;
}
bool Holds(Session& session, const Condition& condition) {
  const json state = DumpState(session);
  try {
    return state.contains(condition.where) && DumpContains(state.at(condition.where), condition.value);
  } catch (const json::exception&) {
    // An index no array can reach (/cars/99999999999999999999).
    throw CommandError("'" + condition.where.to_string() +
                       "' points at no place in the dump (an index beyond any list)");
  }
}
json RunWaitUntil(CommandContext& c, const Condition& condition) {
  // A minute of game time: far longer than anything a scenario waits for, short enough that a
  // condition that never comes fails the script quickly.
  constexpr long long kMostFrames = 60LL * Clock::kFramesPerSecond;
  for (long long i = 0; !Holds(c.session, condition); ++i) {
    if (i == kMostFrames)
      throw CommandError("still not " + condition.where.to_string() + " = " + condition.value.dump() +
                         " after 60 s of game time");
    c.session.Frame(InputState{});
  }
  return nullptr;
}

// set KEY VALUE

std::pair<std::string, std::int32_t> ParseSet(const Arguments& a) {
  a.ExpectCount(2);
  return {a[0], static_cast<std::int32_t>(a.Integer(1, INT32_MIN, INT32_MAX, "VALUE"))};
}
json RunSet(CommandContext& c, const std::pair<std::string, std::int32_t>& entry) {
  c.session.store().SetInt(entry.first, entry.second);
  c.session.store().Commit();
  return nullptr;
}

// service WHAT ..., lay TYPE LANE: the words as given, read by the service or the road

CommandWords ParseWords(const Arguments& a) {
  if (a.size() < 1) a.Refuse();
  return a.all();
}
json RunService(CommandContext& c, const CommandWords& words) {
  std::string error;
  if (!RunServiceCommand(c.session, words, error)) throw CommandError(error);
  c.session.RecordServiceCommand(words);
  return nullptr;
}

// lay TYPE LANE

json RunLay(CommandContext& c, const CommandWords& words) {
  std::string error;
  if (!RunRoadCommand(c.session, words, error)) throw CommandError(error);
  c.session.RecordRoadCommand(words);
  return nullptr;
}

// dump, screenshot FILE, help, quit

json RunDump(CommandContext& c, const Nothing&) { return Dump(c.session); }

std::string ParseFile(const Arguments& a) {
  a.ExpectCount(1);
  return a[0];
}
json RunScreenshot(CommandContext& c, const std::string& file) {
  ScreenCapture* capture = c.session.scene().services().capture;
  std::optional<RgbImage> image;
  if (capture) image = capture->Capture();
  if (!image) throw CommandError("screenshot: no picture can be drawn in this build");
  std::string error;
  if (SavePng(*capture, std::move(*image), file, error) != PngSave::Saved)
    throw CommandError("screenshot: cannot write " + file);
  json answer = Ran(c.session, "screenshot");
  answer["file"] = file;
  return answer;
}

json RunHelp(CommandContext& c, const Nothing&) {
  json commands = json::array();
  for (const ConsoleCommand& command : ConsoleCommands())
    commands.push_back({{"usage", command.Usage()}, {"help", command.help}});
  json answer = Ran(c.session, "help");
  answer["commands"] = std::move(commands);
  return answer;
}

json RunQuit(CommandContext& c, const Nothing&) {
  c.quit = true;
  return nullptr;
}

std::vector<ConsoleCommand> BuildTable() {
  return {
      Entry("frames", "N", ParseFrames, RunFrames, "run N frames with no input"),
      Entry("wait", "SECONDS", ParseSeconds, RunWait, "run frames with no input until SECONDS more of game time"),
      Entry("key", "Left|Right|Space|Escape|Enter|P", ParseKey, RunKey, "one frame in which the key went down"),
      Entry("pad", "A|B|Back|Start|LeftShoulder|RightShoulder|DpadLeft|DpadRight", ParsePad, RunPad,
            "one frame in which the gamepad button went down"),
      Entry("click", "X Y", ParseClick, RunHold, "one frame in which the primary button went down and up at pixel X Y"),
      Entry("hold", "X Y FRAMES", ParseHold, RunHold, "FRAMES frames with the primary button held at pixel X Y"),
      Entry("lift", "X Y [X Y ...]", ParseLift, RunLift, "one frame in which touches at these pixels end"),
      Entry("press", "NAME", ParsePress, RunPress,
            "tap the centre of the button NAME, through what lies on top; one frame (an error names a cover)"),
      Entry("force-press", "NAME", ParsePress, RunForcePress,
            "click the button NAME whatever lies on top of it (for guard tests only); one frame"),
      Entry("toggle", "NAME on|off", ParseToggle, RunPress, "set the toggle NAME as a click would; one frame"),
      Entry("wait-until", "POINTER JSON", ParseCondition, RunWaitUntil,
            "run frames with no input until the dump holds JSON at POINTER (at most 60 s of game time)"),
      Entry("set", "KEY VALUE", ParseSet, RunSet, "write a saved integer"),
      Entry("lay", kRoadCommandArguments, ParseWords, RunLay,
            "set-up, not play: drop the track's object of that type at the top of a lane, as the spawner would, "
            "while a run is played; no frame"),
      Entry("service", "WHAT ...", ParseWords, RunService, "drive the offline services (ads-ok, ad-earned, ...)"),
      Entry("dump", "", NoArguments, RunDump, "print the state of the game as one JSON line"),
      Entry("screenshot", "FILE", ParseFile, RunScreenshot, "draw the current frame and write it as PNG"),
      Entry("help", "", NoArguments, RunHelp, "list the commands"),
      Entry("quit", "", NoArguments, RunQuit, "end the console"),
  };
}
}  // namespace

std::string ConsoleCommand::Usage() const {
  return arguments.empty() ? std::string(name) : std::string(name) + " " + std::string(arguments);
}

const std::vector<ConsoleCommand>& ConsoleCommands() {
  static const std::vector<ConsoleCommand> kTable = BuildTable();
  return kTable;
}

const ConsoleCommand* FindConsoleCommand(std::string_view name) {
  for (const ConsoleCommand& command : ConsoleCommands())
    if (command.name == name) return &command;
  return nullptr;
}

}  // namespace lw
