#include "app/window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/paint_ahead.h"
#include "app/session.h"
#include "backends/sdl/event_script.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/game_window.h"
#include "backends/sdl/gamepads.h"
#include "backends/sdl/input_collector.h"
#include "backends/sdl/mixer_output.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/renderer_capture.h"
#include "backends/sdl/sdl_clipboard.h"
#include "backends/sdl/sdl_url_opener.h"
#include "backends/sdl/ttf_library.h"
#include "frame/pref_keys.h"
#include "platform/log.h"
#include "platform/scoped_handle.h"
#include "platform/services.h"
#include "road/land_beyond.h"
#include "scene/first_screen.h"
#include "screens/pause_menu.h"

namespace lw {

namespace {

using SteadyClock = std::chrono::steady_clock;

double Since(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Enough threads that the slowest sprite sets the pace, and a core left for the window.
int PaintingThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
}

// Peak resident memory of this process in MiB, from the kernel's own count; 0 where unknown.
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

// Where the last session left the window, when it saved one.
std::optional<sdl::SavedPlacement> SavedWindow(KeyValueStore& store) {
  const int w = store.GetInt(keys::kWindowWidth), h = store.GetInt(keys::kWindowHeight);
  if (w <= 0 || h <= 0) return std::nullopt;
  return sdl::SavedPlacement{{store.GetInt(keys::kWindowX), store.GetInt(keys::kWindowY), w, h},
                             store.GetInt(keys::kFullScreen) == 1};
}

void SaveWindow(Session& session, const sdl::SavedPlacement& placement) {
  if (placement.window.w <= 0 || placement.window.h <= 0) return;
  session.KeepOnClose({{keys::kWindowX, placement.window.x},
                       {keys::kWindowY, placement.window.y},
                       {keys::kWindowWidth, placement.window.w},
                       {keys::kWindowHeight, placement.window.h},
                       {keys::kFullScreen, placement.fullscreen ? 1 : 0}});
}

// Plays in an open window until it closes; everything made here goes before the window does.
int Play(sdl::GameWindow* window, Session* session, std::optional<sdl::EventScript>& script,
         SteadyClock::time_point started, const FirstScreenSprites& first, PaintAhead* ahead, bool fullscreen) {
  Scene& scene = session->scene();
  // Once the log is open, so that how the window went full screen is written down.
  if (fullscreen) window->SetFullscreen(true);

  sdl::TtfLibrary ttf;
  sdl::Renderer renderer(window->renderer(), sdl::FontFile());
  // The player's captures are encoded beside the frames; the console's screenshots stay at once.
  sdl::RendererCapture capture(renderer, scene, scene.services().mainThread);
  const ScopedHandle captureAttached = scene.services().Attach(&Services::capture, &capture);
  sdl::SdlClipboard clipboard;
  const ScopedHandle clipboardAttached = scene.services().Attach(&Services::clipboard, &clipboard);
  // Without a browser the address goes to the desktop's clipboard, and a note says so.
  sdl::SdlUrlOpener browser(&clipboard, scene.services().notices);
  session->urls().SetNext(&browser);
  std::unique_ptr<sdl::MixerOutput> mixer = sdl::MixerOutput::Open();
  if (mixer) scene.audio().SetOutput(mixer.get());
  // Set once painted, after the first picture: the picture does not wait for it.
  const Sprite* icon = session->assets().FindSprite("app_icon");

  sdl::Gamepads gamepads;
  sdl::InputCollector input;
  input.AttachGamepads(&gamepads);
  sdl::FramePacer pacer;
  sdl::WindowState state;
  bool paused = false;
  bool away = false;
  bool firstPicture = true;
  // After the first picture: the most frames run for one picture, and the most of them beyond
  // the refresh's own share (two at 60 Hz), which the game ran to catch up.
  int mostForOnePicture = 0;
  int mostCaughtUp = 0;
  const int framesPerRefresh = std::max(
      1, static_cast<int>(std::lround(window->RefreshSeconds() / sdl::FramePacer::kFrameSeconds)));
  // The main menu's pictures, which become textures a few at each refresh before the menu comes in.
  std::vector<const Sprite*> menuPictures = first.menu;
  // And the fonts of its texts, one a refresh.
  std::vector<float> menuFontSizes = first.menuFontSizes;
  auto last = SteadyClock::now();

  while (state.running) {
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    window->Sizes(windowW, windowH, drawW, drawH);
    if (script) {
      script->Step(session->framesFed(), window->id(), drawW, drawH, &capture);
    }

    window->PumpEvents(state, input);
    if (!state.running) break;
    window->Sizes(windowW, windowH, drawW, drawH);
    input.SetWindowSize(windowW, windowH, drawW, drawH);
    session->SetScreenSize(drawW, drawH);

    // Away, a run pauses as Escape would have it: coming back, the player resumes it, rather
    // than meeting a block at speed; the music waits too.
    const bool nowAway = state.minimised || !state.focused;
    if (nowAway != away) {
      if (nowAway)
        if (auto* pause = scene.FindObjectOfType<PauseMenu>()) pause->PauseRun();
      if (mixer) nowAway ? mixer->Hold() : mixer->LetGo();
      away = nowAway;
    }
    // A scripted window is its own player, so it never waits for a focus that a bare X server
    // may never give.
    const bool nowPaused = state.minimised || (!state.focused && !script);
    if (nowPaused && !paused) {
      // The clock stops: nothing is owed for the time away, nothing held is left held.
      session->store().Commit();
      input.Reset();
    }
    paused = nowPaused;
    const double elapsed = Since(last);
    last = SteadyClock::now();
    if (paused) {
      pacer.Forget();
      if (!state.minimised) {
        renderer.Draw(scene);
        window->Present();
      }
      sdl::GameWindow::WaitForEvent(100);
      continue;
    }

    if (mixer) mixer->Pump();
    // The first picture shows the first frame, in which the save dresses the road and the cars: as
    // assembled, the scene shows defaults that would flash by and be painted for nothing.
    const int frames = firstPicture ? std::max(pacer.FramesFor(elapsed), 1) : pacer.FramesFor(elapsed);
    if (!firstPicture) {
      mostForOnePicture = std::max(mostForOnePicture, frames);
      mostCaughtUp = std::max(mostCaughtUp, frames - framesPerRefresh);
    }
    auto draw = [&] { renderer.Draw(scene); };
    for (int i = 0; i < frames; ++i) {
      // One picture per refresh: the last frame of the batch draws it at its drawing step.
      scene.drawHook = i + 1 == frames ? std::function<void()>(draw) : nullptr;
      session->Frame(input.TakeFrame());
    }
    scene.drawHook = nullptr;
    if (scene.services().quitAsked) break;
    if (frames == 0) renderer.Draw(scene);
    window->Present();
    if (firstPicture) {
      firstPicture = false;
      log::Info("First picture " + std::to_string(static_cast<int>(Since(started) * 1000.0)) + " ms after start");
      // Painting the first picture's sprites is start-up, not play: the game owes no frames for it.
      last = SteadyClock::now();
      // Now the main menu's, which comes in a third of a second later, and the window's icon.
      std::vector<const Sprite*> later = first.menu;
      if (icon) later.push_back(icon);
      ahead->Add(later);
    }
    // Two of the menu's pictures a refresh, as they are painted, and one font: a few tenths of a
    // millisecond each, where the menu's first picture would pay for them all at once.
    int prepared = 0;
    for (auto it = menuPictures.begin(); it != menuPictures.end() && prepared < 2;) {
      if (renderer.Prepare(**it)) {
        it = menuPictures.erase(it);
        ++prepared;
      } else {
        ++it;
      }
    }
    if (!menuFontSizes.empty()) {
      renderer.PrepareFont(menuFontSizes.back());
      menuFontSizes.pop_back();
    }
    if (icon && icon->Painted()) {
      window->SetIcon(*icon);
      icon = nullptr;
    }
  }

  log::Info("Window closed after " + std::to_string(scene.clock().frame()) + " frames; peak resident memory " +
            std::to_string(static_cast<int>(PeakResidentMiB())) + " MiB; at most " + std::to_string(mostForOnePicture) +
            " frames for one picture, " + std::to_string(mostCaughtUp) + " of them caught up (a refresh asks for " +
            std::to_string(framesPerRefresh) + ")");
  SaveWindow(*session, window->Placement());
  scene.audio().SetOutput(nullptr);
  session->urls().SetNext(nullptr);
  mixer.reset();
  return 0;
}

}  // namespace

int RunWindow(const AppOptions& options) {
  const auto started = SteadyClock::now();
#if defined(__GLIBC__)
  // Big buffers (a sprite's canvas while it is painted, the music while it is made) go back to
  // the system when freed. Left to itself, glibc raises this threshold after the first such free,
  // and the painting threads' freed canvases then stay resident for the whole session.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  std::string error;
  std::optional<sdl::EventScript> script;
  if (options.script != "-") {
    script = sdl::EventScript::Load(options.script, error);
    if (!script) {
      std::fprintf(stderr, "lanewise: %s\n", error.c_str());
      return 1;
    }
  }
  // The session comes first, so that the sprites of the first screens, which the save decides,
  // are painted while the window opens rather than after.
  auto session = Session::Open(options, error);
  if (!session) {
    std::fprintf(stderr, "lanewise: %s\n", error.c_str());
    // Started from the desktop's menu, the player sees no terminal. A scripted window has no
    // player to close the box.
    if (!script) sdl::GameWindow::TellPlayer("Lanewise cannot start", error);
    sdl::GameWindow::ShutDown();
    return 1;
  }
  sdl::WindowSettings settings;
  if (options.screenGiven) {
    settings.size = sdl::Box{0, 0, options.screenWidth, options.screenHeight};
  } else {
    settings.saved = SavedWindow(session->store());
  }
  // Full screen as asked, or as the last session ended; a size asked for by name is a window.
  const bool fullscreen = options.fullscreen || (settings.saved && settings.saved->fullscreen);
  // The first picture's sprites on threads of their own while the window opens; the rest once that
  // picture is up. Wider than the road's 9:16, the first picture also shows the land beyond the road.
  const bool wide = fullscreen || (settings.size && LandBeyond::Wider(settings.size->w, settings.size->h));
  const FirstScreenSprites first = FirstScreens(session->scene(), wide);
  auto ahead = std::make_unique<PaintAhead>(first.firstPicture, PaintingThreads());

  auto window = sdl::GameWindow::Open(settings, error);
  int exitCode = 2;
  if (window) {
    exitCode = Play(window.get(), session.get(), script, started, first, ahead.get(), fullscreen);
  } else {
    std::fprintf(stderr,
                 "lanewise: no display to open the game's window on (%s).\n"
                 "Run `lanewise --headless` to play through the console instead.\n",
                 error.c_str());
  }
  ahead.reset();
  session.reset();
  window.reset();
  sdl::GameWindow::ShutDown();
  return exitCode;
}

}  // namespace lw
