#include "backends/sdl/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backends/sdl/input_collector.h"
#include "backends/sdl/renderer_choice.h"
#include "backends/sdl/window_icon.h"
#include "backends/sdl/window_manager_check.h"
#include "platform/log.h"
#include "platform/sprite.h"

namespace lw::sdl {

namespace {
// Each display's area less the panels and docks, in SDL's display order; an area SDL cannot tell
// is left empty so that the indices still match.
std::vector<Box> UsableAreas() {
  std::vector<Box> out;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) r = {0, 0, 0, 0};
    out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

// Pixels per point of a display: 1 at 96 dpi, in quarter steps, so that a display that reports
// 101 dpi counts as an ordinary one.
float Density(int display) {
  float dpi = 0.f;
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0 || !(dpi > 0.f)) return 1.f;
  return std::round(dpi / 96.f * 4.f) / 4.f;
}

Box Current(SDL_Window* window) {
  Box b;
  SDL_GetWindowPosition(window, &b.x, &b.y);
  SDL_GetWindowSize(window, &b.w, &b.h);
  return b;
}

// What the window manager drew around the shown window. It says so a moment after the window is
// mapped; where no manager runs there is no frame to wait for.
Frame WaitForFrame(SDL_Window* window) {
  Frame frame;
  if (!WindowManagerAnswers(window)) return frame;
  const Uint64 start = SDL_GetTicks64();
  do {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
    if (frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0) return frame;
    SDL_Delay(5);
  } while (SDL_GetTicks64() - start < 300);
  return frame;
}

std::string Describe(const Box& b) {
  return std::to_string(b.w) + "x" + std::to_string(b.h) + " at " + std::to_string(b.x) + "," + std::to_string(b.y);
}
}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
  // Touches are read as touches; a mouse made up from them would press every button twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GameWindow> w(new GameWindow());
  // Full screen comes once the window exists: only then can it be told whether a window manager
  // will carry the request out.
  // Hidden until placed: the window manager's frame is known only once the window exists.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  const std::vector<Box> areas = UsableAreas();
  const Box first = settings.size
                        ? Box{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size->w, settings.size->h}
                        : ChooseWindow(settings.saved, areas, 0, Frame{}, Density(0));
  w->window_ = SDL_CreateWindow(settings.title, first.x, first.y, first.w, first.h, flags);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  RendererChoice choice = RendererChoice::Auto;
  if (const char* asked = SDL_getenv("LANEWISE_RENDERER"); !ParseRendererChoice(asked, choice))
    log::Error(std::string("LANEWISE_RENDERER=") + asked + " is none of software, gpu, auto; choosing as for auto");
  std::string described;
  w->renderer_ = CreateRenderer(w->window_, choice, described);
  if (w->renderer_) log::Info("Drawing with the " + described + " renderer");
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  w->Place(settings);
  if (settings.fullscreen) w->SetFullscreen(true);
  return w;
}

void GameWindow::Place(const WindowSettings& settings) {
  SDL_ShowWindow(window_);
  const std::vector<Box> areas = UsableAreas();
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  const float density = Density(display);
  const Frame frame = WaitForFrame(window_);
  Box least{0, 0, kMinimumWidth, kMinimumHeight};
  if (display < static_cast<int>(areas.size()))
    least = MinimumSize(areas[static_cast<std::size_t>(display)], frame, density);
  if (settings.size) {
    // Asked for by name: kept as asked, even below the usual minimum.
    SDL_SetWindowMinimumSize(window_, std::min(least.w, settings.size->w), std::min(least.h, settings.size->h));
    return;
  }
  SDL_SetWindowMinimumSize(window_, least.w, least.h);
  const Box chosen = ChooseWindow(settings.saved, areas, display, frame, density);
  const Box now = Current(window_);
  if (chosen.w != now.w || chosen.h != now.h) SDL_SetWindowSize(window_, chosen.w, chosen.h);
  if (chosen.x != now.x || chosen.y != now.y) SDL_SetWindowPosition(window_, chosen.x, chosen.y);
  log::Info("Window " + Describe(chosen) +
            (settings.saved && chosen == settings.saved->window ? ", as last time" : "") + " (frame " +
            std::to_string(frame.top) + " above, density " + std::to_string(density).substr(0, 4) + ")");
}

SavedPlacement GameWindow::Placement() const {
  if (fullscreen_) return {{windowedX_, windowedY_, windowedW_, windowedH_}, true};
  return {Current(window_), false};
}

GameWindow::~GameWindow() {
  // The renderer draws into the window, so it goes first. Both may be null after a failed Open.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t GameWindow::id() const { return SDL_GetWindowID(window_); }

void GameWindow::SetIcon(const Sprite& sprite) {
  const IconPixels icon = ShrinkIcon(sprite.Pixels(), sprite.width, sprite.height);
  if (icon.rgba.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
  // The window system keeps its own copy.
  sprite.ReleasePixels();
}

void GameWindow::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // Kept for the next session, whichever way full screen is made.
  if (on) {
    const Box windowed = Current(window_);
    windowedX_ = windowed.x;
    windowedY_ = windowed.y;
    windowedW_ = windowed.w;
    windowedH_ = windowed.h;
  }
  if (on ? WindowManagerAnswers(window_) : !byHand_) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      log::Error(std::string("Cannot switch full screen: ") + SDL_GetError());
      return;
    }
    if (on) log::Info("Full screen through the window manager");
    byHand_ = false;
  } else if (on) {
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
      log::Error(std::string("Cannot switch full screen: ") + SDL_GetError());
      return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    log::Info("Full screen without a window manager: the window covers the display");
    byHand_ = true;
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    byHand_ = false;
  }
  fullscreen_ = on;
}

void GameWindow::Sizes(int& windowWidth, int& windowHeight, int& drawableWidth, int& drawableHeight) const {
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // When the renderer cannot tell its size, one point counts as one pixel.
  if (SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) != 0) {
    drawableWidth = windowWidth;
    drawableHeight = windowHeight;
  }
}

double GameWindow::RefreshSeconds() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a rate of 0 when it does not know it; that and any failed query fall back to 60
  // Hz.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

void GameWindow::Present() {
  SDL_RenderPresent(renderer_);
  const double period = RefreshSeconds();
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  // Zero means nothing was presented yet, so the first picture has no interval to measure and
  // never waits.
  if (lastPresent_ != 0) {
    // At 60 Hz the period is 16.67 ms and the limit 15 ms. A present 5 ms after the last one
    // sleeps 11 ms (11.67 cut to whole milliseconds); one after 15.5 ms does not sleep.
    const double since = static_cast<double>(now - lastPresent_) / static_cast<double>(frequency);
    // Vsync waited if the present took us near a refresh; otherwise wait out the rest ourselves,
    // or the loop would draw thousands of pictures a second.
    if (since < period * 0.9) SDL_Delay(static_cast<Uint32>((period - since) * 1000.0));
  }
  // Read again after the sleep. With `now` kept instead, the next interval would include this
  // sleep, look long enough and skip its own wait.
  lastPresent_ = SDL_GetPerformanceCounter();
}

namespace {
void Apply(const SDL_WindowEvent& e, WindowState& state) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      state.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      state.minimised = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      state.focused = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      state.focused = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      state.running = false;
      break;
    default:
      break;
  }
}
}  // namespace

void GameWindow::PumpEvents(WindowState& state, InputCollector& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A held F11 counts once: its repeats fail the test below and go to the collector, which drops
    // repeated keys.
    if (e.type == SDL_QUIT)
      state.running = false;
    else if (e.type == SDL_WINDOWEVENT)
      Apply(e.window, state);
    else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
      ToggleFullscreen();
    else
      input.Handle(e);
  }
}

// With a null event SDL leaves what arrived in the queue, so the next PumpEvents still reads it.
void GameWindow::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void GameWindow::TellPlayer(const std::string& title, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
    log::Error(std::string("Cannot show a message box: ") + SDL_GetError());
}

// Also lets go of what SDL keeps between subsystems (its D-Bus connection, for one).
void GameWindow::ShutDown() { SDL_Quit(); }

}  // namespace lw::sdl
