#include "app/console.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/dump.h"
#include "app/service_commands.h"
#include "app/session.h"
#include "platform/screen_capture.h"
#include "platform/ui.h"

namespace lw {

namespace {
using nlohmann::json;

// A command the console cannot run; its message becomes the error line.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr long long kMaxFrames = 100'000'000;  // about 9 days of game time: a typo, not a plan

long long ParseInteger(const std::string& word, long long lo, long long hi, const char* what) {
  long long value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < lo || value > hi)
    throw CommandError(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", not '" + word + "'");
  return value;
}

float ParseNumber(const std::string& word, const char* what) {
  float value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    throw CommandError(std::string(what) + " must be a number, not '" + word + "'");
  return value;
}

void Expect(const std::vector<std::string>& words, std::size_t count, const char* usage) {
  if (words.size() != count) throw CommandError(std::string("usage: ") + usage);
}

Key ParseKey(const std::string& name) {
  if (name == "Left") return Key::Left;
  if (name == "Right") return Key::Right;
  if (name == "Space") return Key::Space;
  if (name == "Escape") return Key::Escape;
  throw CommandError("unknown key '" + name + "' (Left, Right, Space or Escape)");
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
}  // namespace

std::vector<std::string> SplitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  // A comment starts with a word that starts with '#'; inside a word '#' is part of it, as in the
  // name of a second button ("MyScript.OpenShop#2").
  for (std::string word; in >> word && word.front() != '#';) words.push_back(word);
  return words;
}

InputState Console::BaseInput() const { return InputState{}; }

json Console::Ran(const std::string& command) const {
  return {{"ok", command}, {"frame", session_.scene().clock().frame()}};
}

json Console::Execute(const std::vector<std::string>& w) {
  const std::string& command = w[0];
  Scene& scene = session_.scene();
  if (command == "frames") {
    Expect(w, 2, "frames N");
    const long long n = ParseInteger(w[1], 0, kMaxFrames, "N");
    for (long long i = 0; i < n; ++i) session_.Frame(BaseInput());
    return Ran(command);
  }
  if (command == "wait") {
    Expect(w, 2, "wait SECONDS");
    const float seconds = ParseNumber(w[1], "SECONDS");
    if (seconds < 0 || seconds * Clock::kFramesPerSecond > kMaxFrames)
      throw CommandError("SECONDS must be from 0 to " + std::to_string(kMaxFrames / Clock::kFramesPerSecond));
    const double until = scene.clock().exactTime() + seconds;
    while (scene.clock().exactTime() + 1e-9 < until) session_.Frame(BaseInput());
    return Ran(command);
  }
  if (command == "key") {
    Expect(w, 2, "key Left|Right|Space|Escape");
    InputState input = BaseInput();
    input.keysDown.push_back(ParseKey(w[1]));
    session_.Frame(input);
    return Ran(command);
  }
  if (command == "click" || command == "hold") {
    if (command == "click") Expect(w, 3, "click X Y");
    if (command == "hold") Expect(w, 4, "hold X Y FRAMES");
    const float x = ParseNumber(w[1], "X");
    const float y = ParseNumber(w[2], "Y");
    const long long frames = command == "hold" ? ParseInteger(w[3], 1, kMaxFrames, "FRAMES") : 1;
    for (long long i = 0; i < frames; ++i) {
      InputState input = BaseInput();
      input.pointerX = x;
      input.pointerY = y;
      input.pointerHeld = true;
      input.pointerDown = i == 0;
      input.pointerUp = i == frames - 1;
      session_.Frame(input);
    }
    return Ran(command);
  }
  if (command == "lift") {
    if (w.size() < 3 || w.size() % 2 == 0) throw CommandError("usage: lift X Y [X Y ...]");
    InputState input = BaseInput();
    for (std::size_t i = 1; i + 1 < w.size(); i += 2)
      input.touches.push_back(
          {static_cast<int>(i / 2), TouchPhase::Ended, ParseNumber(w[i], "X"), ParseNumber(w[i + 1], "Y")});
    session_.Frame(input);
    return Ran(command);
  }
  if (command == "press" || command == "toggle") {
    if (command == "press") Expect(w, 2, "press NAME");
    if (command == "toggle") {
      Expect(w, 3, "toggle NAME on|off");
      if (w[2] != "on" && w[2] != "off") throw CommandError("usage: toggle NAME on|off");
    }
    GameObject& target = Pressable(scene, w[1]);
    auto* toggle = target.GetComponent<Toggle>();
    if (command == "toggle" && !toggle) throw CommandError(w[1] + " is not a toggle");
    InputState input = BaseInput();
    const bool click = command == "press" || toggle->isOn() != (w[2] == "on");
    if (click) {
      // The pointer goes down and up on the element's centre, as a tap would.
      const Rect r = CanvasPlacement::For(session_.screenWidth(), session_.screenHeight())
                         .ToScreen(target.GetComponent<RectTransform>()
                                       ? target.GetComponent<RectTransform>()->CanvasRect()
                                       : Rect{});
      input.pointerX = r.x + r.w / 2;
      input.pointerY = r.y + r.h / 2;
      input.pointerDown = input.pointerHeld = input.pointerUp = true;
      scene.uiEvents().ForceNextPress(&target);
    }
    session_.Frame(input);
    return Ran(command);
  }
  if (command == "set") {
    Expect(w, 3, "set KEY VALUE");
    const auto value = static_cast<std::int32_t>(ParseInteger(w[2], INT32_MIN, INT32_MAX, "VALUE"));
    session_.store().SetInt(w[1], value);
    session_.store().Commit();
    return Ran(command);
  }
  if (command == "service") {
    if (w.size() < 2) throw CommandError("usage: service WHAT ...");
    std::string error;
    if (!RunServiceCommand(session_, {w.begin() + 1, w.end()}, error)) throw CommandError(error);
    session_.RecordServiceCommand({w.begin() + 1, w.end()});
    return Ran(command);
  }
  if (command == "dump") {
    Expect(w, 1, "dump");
    return Dump(session_);
  }
  if (command == "screenshot") {
    Expect(w, 2, "screenshot FILE");
    ScreenCapture* capture = scene.services().capture;
    std::optional<RgbImage> image;
    if (capture) image = capture->Capture();
    if (!image) throw CommandError("screenshot: no picture can be drawn in this build");
    const auto png = capture->EncodePng(*image);
    std::ofstream file(w[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !file) throw CommandError("screenshot: cannot write " + w[1]);
    json answer = Ran(command);
    answer["file"] = w[1];
    return answer;
  }
  if (command == "quit") {
    Expect(w, 1, "quit");
    quit_ = true;
    return Ran(command);
  }
  throw CommandError("unknown command '" + command + "'");
}

void Console::Emit(const json& answer) {
  out_ << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  out_.flush();
}

bool Console::RunLine(const std::string& line) {
  ++lineNumber_;
  const std::vector<std::string> words = SplitCommand(line);
  if (words.empty()) return !quit_;
  try {
    Emit(Execute(words));
  } catch (const CommandError& e) {
    Emit({{"error", "line " + std::to_string(lineNumber_) + ": '" + line + "': " + e.what()}});
  }
  return !quit_;
}

void Console::Run(std::istream& in) {
  for (std::string line; !quit_ && std::getline(in, line);) RunLine(line);
}

}  // namespace lw
