/*
 * Plays a text script of input against a window, one command per line, by queuing SDL events or
 * driving a virtual gamepad. Loading strips comments and blank lines; after that, a call per frame
 * releases whatever is still pressed, honours the current wait and runs lines until one of them
 * has to wait. Presses and waits are kept as frame numbers, so playback depends on the frame
 * counter passed in and not on time. The script object owns the gamepad handle, which moves with
 * it and is closed on destruction.
 */
#include "backends/sdl/event_script.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/log.h"
#include "platform/screen_capture.h"

namespace lw::sdl {

namespace {
// Queues press and release back to back, so both can arrive in one round of event polling; unlike
// clicks, keys leave nothing for Step to release. The scancode is derived from the key code
// through the current keyboard layout.
void PushKey(SDL_Keycode code, std::uint32_t windowId) {
  for (Uint32 type : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    SDL_PushEvent(&e);
  }
}

// The motion event goes first so that the pointer is already at the spot when the button changes.
// The casts drop the fraction (10.9 becomes 10) and rely on the caller having checked the range
// with OnScreen.
void PushButton(bool down, float x, float y, std::uint32_t windowId) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = windowId;
  move.motion.x = static_cast<Sint32>(x);
  move.motion.y = static_cast<Sint32>(y);
  SDL_PushEvent(&move);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(x);
  e.button.y = static_cast<Sint32>(y);
  SDL_PushEvent(&e);
}

// SDL reports fingers as fractions of the window, so pixels are divided by the drawable size: x
// 270 on a width of 540 becomes 0.5. Press and release carry the same finger id, which ties them
// into one touch.
void PushFinger(bool down, float x, float y, int drawableWidth, int drawableHeight, std::uint32_t windowId) {
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = x / static_cast<float>(drawableWidth);
  e.tfinger.y = y / static_cast<float>(drawableHeight);
  e.tfinger.pressure = down ? 1.f : 0.f;
  e.tfinger.windowID = windowId;
  SDL_PushEvent(&e);
}

// The range is half open: on a width of 540, 0 and 539.9 pass and 540 does not. A zero size
// refuses every point, which also keeps a press from dividing by zero in PushFinger.
bool OnScreen(float x, float y, int width, int height) {
  return std::isfinite(x) && std::isfinite(y) && x >= 0.f && y >= 0.f && x < static_cast<float>(width) &&
         y < static_cast<float>(height);
}

// Names match exactly, including case; anything else gives no value and Run logs the line.
std::optional<SDL_Keycode> KeyNamed(const std::string& name) {
  if (name == "Left") return SDLK_LEFT;
  if (name == "Right") return SDLK_RIGHT;
  if (name == "Space") return SDLK_SPACE;
  if (name == "Escape") return SDLK_ESCAPE;
  if (name == "Enter") return SDLK_RETURN;
  if (name == "P") return SDLK_p;
  if (name == "F11") return SDLK_F11;
  return std::nullopt;
}

std::optional<SDL_GameControllerButton> PadButtonNamed(const std::string& name) {
  if (name == "A") return SDL_CONTROLLER_BUTTON_A;
  if (name == "B") return SDL_CONTROLLER_BUTTON_B;
  if (name == "Back") return SDL_CONTROLLER_BUTTON_BACK;
  if (name == "Start") return SDL_CONTROLLER_BUTTON_START;
  if (name == "LeftShoulder") return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  if (name == "RightShoulder") return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  if (name == "DpadLeft") return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  if (name == "DpadRight") return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  return std::nullopt;
}
}  // namespace

std::optional<EventScript> EventScript::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Checked separately because some standard libraries open a folder as a stream without
  // complaint, and it would then pass for an empty script. The error_code overload keeps a failing
  // check from throwing.
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read the script " + file.string() + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the script " + file.string();
    return std::nullopt;
  }
  EventScript script;
  for (std::string line; std::getline(in, line);) {
    // A hash cuts the line wherever it stands, so no argument, not even a file name, can contain
    // one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    script.lines_.push_back(line);
  }
  return script;
}

EventScript::~EventScript() { Unplug(); }

// The handle is taken out of the source, whose destructor then finds no pad and does nothing; two
// owners would close it twice.
EventScript::EventScript(EventScript&& other) noexcept
    : lines_(std::move(other.lines_)),
      next_(other.next_),
      waitUntil_(other.waitUntil_),
      release_(other.release_),
      pressedAt_(other.pressedAt_),
      pressX_(other.pressX_),
      pressY_(other.pressY_),
      pad_(std::exchange(other.pad_, nullptr)),
      padButton_(other.padButton_) {}

EventScript& EventScript::operator=(EventScript&& other) noexcept {
  if (this != &other) {
    // Our own pad has to go before its handle is overwritten, or it would stay attached with
    // nobody left to close it.
    Unplug();
    lines_ = std::move(other.lines_);
    next_ = other.next_;
    waitUntil_ = other.waitUntil_;
    release_ = other.release_;
    pressedAt_ = other.pressedAt_;
    pressX_ = other.pressX_;
    pressY_ = other.pressY_;
    pad_ = std::exchange(other.pad_, nullptr);
    padButton_ = other.padButton_;
  }
  return *this;
}

void EventScript::Plug() {
  // A second plug does nothing, which keeps one subsystem start matched by one quit in Unplug.
  if (pad_) return;
  // A pad of SDL's own making: SDL gives it the standard controller layout, and it arrives and
  // leaves through the same events as a real one.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Error(std::string("Window script: no gamepad support: ") + SDL_GetError());
    return;
  }
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index >= 0) pad_ = SDL_JoystickOpen(index);
  if (!pad_) {
    log::Error(std::string("Window script: the virtual gamepad cannot be attached: ") + SDL_GetError());
    // Undoes the start above, since Unplug returns early while pad_ is null.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return;
  }
  log::Info("Window script: virtual gamepad plugged in");
}

void EventScript::Unplug() {
  if (!pad_) return;
  // The id must be read while the handle is open. Detaching needs a device index, and indices
  // shift as devices come and go, so the loop finds the current one by this id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
  SDL_JoystickClose(pad_);
  pad_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // A pending pad release is dropped, as Step would otherwise hand SDL a null pad.
  if (release_ == Release::Pad) release_ = Release::None;
  log::Info("Window script: virtual gamepad unplugged");
}

void EventScript::Step(std::uint64_t frame, std::uint32_t windowId, int drawableWidth, int drawableHeight,
                       ScreenCapture* capture) {
  // Lines that set no wait and leave nothing pressed run on within the same frame. A click run in
  // frame 10 is released in frame 11, which sets the wait to 12, so the next line acts in frame
  // 12.
  while (true) {
    if (release_ != Release::None) {
      // The release comes in a later frame than the press, as a finger's would.
      if (frame <= pressedAt_) return;
      if (release_ == Release::Mouse)
        PushButton(false, pressX_, pressY_, windowId);
      else if (release_ == Release::Pad)
        SDL_JoystickSetVirtualButton(pad_, padButton_, SDL_RELEASED);
      else
        PushFinger(false, pressX_, pressY_, drawableWidth, drawableHeight, windowId);
      release_ = Release::None;
      // Let the release reach a frame before the next line acts.
      waitUntil_ = frame + 1;
    }
    if (frame < waitUntil_) return;
    if (next_ >= lines_.size()) return;
    // The position advances before the line runs, so a line that fails is logged once and not
    // tried again.
    Run(lines_[next_++], frame, windowId, drawableWidth, drawableHeight, capture);
  }
}

void EventScript::Run(const std::string& line, std::uint64_t frame, std::uint32_t windowId, int drawableWidth,
                      int drawableHeight, ScreenCapture* capture) {
  // A bad line is logged and sets no wait, so the script goes on with the next one in the same
  // frame.
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "frames") {
    std::uint64_t n = 0;
    // In frame 10, "frames 5" holds the next line until frame 15; "frames 0" does not pause.
    if (words >> n)
      waitUntil_ = frame + n;
    else
      log::Error("Window script: frames needs a count: " + line);
  } else if (command == "key") {
    std::string name;
    words >> name;
    if (auto code = KeyNamed(name)) {
      PushKey(*code, windowId);
      waitUntil_ = frame + 1;
    } else {
      log::Error("Window script: no such key: " + line);
    }
  } else if (command == "click" || command == "touch") {
    float x = 0.f, y = 0.f;
    if (!(words >> x >> y)) {
      log::Error("Window script: " + command + " needs X Y: " + line);
    } else if (!OnScreen(x, y, drawableWidth, drawableHeight)) {
      // Refused before any cast: a pixel off the screen means nothing, and 3e38 fits no integer.
      log::Error("Window script: " + command + " off the screen (" + std::to_string(drawableWidth) + "x" +
                 std::to_string(drawableHeight) + "): " + line);
    } else {
      pressX_ = x;
      pressY_ = y;
      if (command == "click") {
        PushButton(true, pressX_, pressY_, windowId);
        release_ = Release::Mouse;
      } else {
        PushFinger(true, pressX_, pressY_, drawableWidth, drawableHeight, windowId);
        release_ = Release::Finger;
      }
      pressedAt_ = frame;
    }
  } else if (command == "plug") {
    Plug();
    waitUntil_ = frame + 1;
  } else if (command == "unplug") {
    Unplug();
    waitUntil_ = frame + 1;
  } else if (command == "pad") {
    std::string name;
    words >> name;
    const auto button = PadButtonNamed(name);
    if (!button) {
      log::Error("Window script: no such gamepad button: " + line);
    } else if (!pad_) {
      log::Error("Window script: no gamepad plugged in (plug first): " + line);
    } else {
      padButton_ = *button;
      // This changes the state of the virtual device and queues nothing itself; SDL raises the
      // button event when it next updates its joysticks.
      SDL_JoystickSetVirtualButton(pad_, padButton_, SDL_PRESSED);
      release_ = Release::Pad;
      pressedAt_ = frame;
    }
  } else if (command == "screenshot") {
    std::string file;
    // Takes the rest of the line after the blanks, so a file name may contain spaces.
    std::getline(words >> std::ws, file);
    std::optional<RgbImage> image;
    if (capture) image = capture->Capture();
    std::string error;
    // The test of image must come first: without a capture it is empty, and the short circuit
    // keeps the null pointer from being dereferenced.
    if (!image || SavePng(*capture, std::move(*image), file, error) != PngSave::Saved)
      log::Error("Window script: cannot write the screenshot " + file);
    else
      log::Info("Window script: screenshot " + file);
  } else if (command == "focus") {
    std::string what;
    words >> what;
    if (what != "lost" && what != "gained") {
      log::Error("Window script: focus lost or focus gained: " + line);
    } else {
      // Only the event is made up; the window's real focus does not change.
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      e.window.event = what == "lost" ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&e);
      waitUntil_ = frame + 1;
    }
  } else if (command == "quit") {
    // No wait is set here, so lines after a quit still run in this frame.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  } else {
    log::Error("Window script: unknown line: " + line);
  }
}

}  // namespace lw::sdl
