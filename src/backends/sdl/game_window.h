// The game's desktop window: a resizable portrait window with an SDL_Renderer (vsync where the
// driver offers it), full screen on request, and a present that never spins faster than the
// display refreshes, even where vsync does nothing (a virtual X server, some drivers).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/window_placement.h"

struct SDL_Window;
struct SDL_Renderer;

namespace lw {
struct Sprite;
}

namespace lw::sdl {

class InputCollector;

// What the window's own events said so far.
struct WindowState {
  bool running = true;  // false once the window is closed
  bool minimised = false;
  bool focused = true;  // until the window manager says otherwise
};

struct WindowSettings {
  // A size asked for on the command line; otherwise the window fits the display.
  std::optional<Box> size;
  // Where the last session left the window; used when it still lies on a display.
  std::optional<SavedPlacement> saved;
  bool fullscreen = false;
  const char* title = "Lanewise";
};

class GameWindow {
 public:
  // Null, with the reason in `error`, when no display can be opened.
  static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  std::uint32_t id() const;

  void SetIcon(const Sprite& sprite);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // Full screen through the window manager; where none runs, a borderless window over the whole
  // display, so that the picture is the screen's size at once either way.
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The window's size and place out of full screen, as the next session should open it.
  SavedPlacement Placement() const;

  // The window's size in points and its drawable size in pixels.
  void Sizes(int& windowWidth, int& windowHeight, int& drawableWidth, int& drawableHeight) const;
  // Seconds between two refreshes of the display the window is on.
  double RefreshSeconds() const;
  // Shows the drawn picture; waits out the rest of the refresh when vsync did not.
  void Present();

  // Reads every waiting event: window changes into `state`, F11 switches full screen, the
  // player's input goes to `input`.
  void PumpEvents(WindowState& state, InputCollector& input);
  // Sleeps until an event comes or `milliseconds` pass.
  static void WaitForEvent(int milliseconds);
  // A message box over the desktop, for a player who started the game from a menu and sees no
  // terminal; waits until it is closed. Nothing where no display can show it.
  static void TellPlayer(const std::string& title, const std::string& text);
  // Shuts SDL down whole, once every window, renderer and device is gone.
  static void ShutDown();

 private:
  GameWindow() = default;
  // Opens the window where `settings` say, then, once the window manager has put its frame
  // around it, makes sure the frame fits the display too.
  void Place(const WindowSettings& settings);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool fullscreen_ = false;
  bool byHand_ = false;                                                // full screen made without a window manager
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // before full screen
  std::uint64_t lastPresent_ = 0;
};

}  // namespace lw::sdl
