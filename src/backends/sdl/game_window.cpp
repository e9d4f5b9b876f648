#include "backends/sdl/game_window.h"

#include <SDL.h>

#include "backends/sdl/input_collector.h"
#include "backends/sdl/renderer_choice.h"
#include "backends/sdl/window_icon.h"
#include "backends/sdl/window_manager_check.h"
#include "platform/log.h"
#include "platform/sprite.h"

namespace lw::sdl {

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
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->window_ = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 90, 160);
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
  if (settings.fullscreen) w->SetFullscreen(true);
  return w;
}

GameWindow::~GameWindow() {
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
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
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
  if (SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) != 0) {
    drawableWidth = windowWidth;
    drawableHeight = windowHeight;
  }
}

double GameWindow::RefreshSeconds() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

void GameWindow::Present() {
  SDL_RenderPresent(renderer_);
  const double period = RefreshSeconds();
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  if (lastPresent_ != 0) {
    const double since = static_cast<double>(now - lastPresent_) / static_cast<double>(frequency);
    // Vsync waited if the present took us near a refresh; otherwise wait out the rest ourselves,
    // or the loop would draw thousands of pictures a second.
    if (since < period * 0.9) SDL_Delay(static_cast<Uint32>((period - since) * 1000.0));
  }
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

void GameWindow::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

// Also lets go of what SDL keeps between subsystems (its D-Bus connection, for one).
void GameWindow::ShutDown() { SDL_Quit(); }

}  // namespace lw::sdl
