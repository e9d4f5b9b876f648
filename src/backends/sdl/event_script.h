// Scripted play of the real window, for tests and figures: each line becomes SDL events pushed
// into the window's own event queue, so they travel the same path as a player's keys, clicks and
// touches. Lines (a `#` starts a comment):
//   frames N        wait until N more game frames have run
//   key NAME        a key pressed and released (Left, Right, Space, Escape, Enter, P, F11)
//   click X Y       the left button pressed at drawable pixel (X, Y), released a frame later
//   touch X Y       a finger down at (X, Y), lifted a frame later
//   plug            a virtual gamepad (SDL's own) is plugged in; `unplug` takes it out again
//   pad BUTTON      a button of that gamepad pressed, released a frame later (A, B, Back, Start,
//                   LeftShoulder, RightShoulder, DpadLeft, DpadRight)
//   focus lost      the window loses the focus (to another window), as the window manager says;
//                   `focus gained` gives it back
//   screenshot FILE the picture now, as a PNG
//   quit            close the window
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct _SDL_Joystick;  // NOLINT(bugprone-reserved-identifier): the library's own name for it

namespace lw {
class ScreenCapture;
}

namespace lw::sdl {

class EventScript {
 public:
  // Nullopt, with the reason in `error`, when the file cannot be read.
  static std::optional<EventScript> Load(const std::filesystem::path& file, std::string& error);
  EventScript() = default;
  EventScript(EventScript&& other) noexcept;
  EventScript& operator=(EventScript&& other) noexcept;
  EventScript(const EventScript&) = delete;
  EventScript& operator=(const EventScript&) = delete;
  // Unplugs its gamepad.
  ~EventScript();

  // Once per refresh, before the events are read: pushes the events whose turn has come.
  // `frame` is the number of frames run so far, paused ones too; `capture` serves `screenshot` (may be null).
  void Step(std::uint64_t frame, std::uint32_t windowId, int drawableWidth, int drawableHeight, ScreenCapture* capture);
  bool finished() const { return next_ >= lines_.size() && release_ == Release::None; }

 private:
  enum class Release { None, Mouse, Finger, Pad };
  void Plug();
  void Unplug();
  void Run(const std::string& line, std::uint64_t frame, std::uint32_t windowId, int drawableWidth, int drawableHeight,
           ScreenCapture* capture);

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::uint64_t waitUntil_ = 0;
  Release release_ = Release::None;
  std::uint64_t pressedAt_ = 0;
  float pressX_ = 0.f, pressY_ = 0.f;
  _SDL_Joystick* pad_ = nullptr;  // the virtual gamepad while plugged in
  int padButton_ = 0;
};

}  // namespace lw::sdl
