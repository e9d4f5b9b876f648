// The game in a browser page: one session whose saved game lives in the page's storage, drawn on
// the page's canvas once per display refresh, with as many 1/120 s frames as real time asks (as
// the desktop window does). The clock stops while the page is hidden.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "app_web/page_main.h"
#include "backends/local/local_analytics.h"
#include "backends/local/local_app_platform.h"
#include "backends/local/local_games_store.h"
#include "backends/local/local_services.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/web/canvas_capture.h"
#include "backends/web/canvas_renderer.h"
#include "backends/web/page_files.h"
#include "backends/web/page_hold.h"
#include "backends/web/page_input.h"
#include "backends/web/page_services.h"
#include "backends/web/page_share_sheet.h"
#include "backends/web/web_audio.h"
#include "platform/input_queue.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scoped_handle.h"
#include "platform/services.h"
#include "screens/pause_menu.h"

extern "C" {
// backends/web/page_library.js: tells the page (and its tests) that the game shows a picture.
void lw_page_first_picture(int frame);
// 0 keyboard, 1 mouse, 2 touch (steers as a finger lifts), 3 all but touch (the desktop's),
// 4 finger (steers as it comes down): what the page's address asks for, or what the device has.
int lw_page_input_method();
// Asks the browser for the saved game `place`; later, done(1) when this page holds it, done(0)
// when another tab or window does.
void lw_page_hold(const char* place, void (*done)(int));
}

namespace lw {
namespace {

// Names the saved game in the page's storage (and the folder of the page's memory file system
// that the offline services write).
constexpr const char* kDataFolder = "/lanewise";
// How much of the event log the page keeps across reloads: its newest lines, so that the log
// never crowds the saved game out of the storage they share.
constexpr std::size_t kKeptEventLogBytes = 256 * 1024;

struct Page {
  std::unique_ptr<Session> session;
  web::CanvasRenderer renderer;
  web::WebAudio audio;
  web::PageClipboard clipboard;
  web::NewTabOpener tabs;
  InputQueue input;
  web::PageGamepads pads;
  sdl::FramePacer pacer;
  double last = 0.0;  // ms, the page's clock
  bool hidden = false;
  bool firstPicture = true;
  double started = 0.0;
  // The offline services' files across reloads; null in a tab that holds no save (it keeps
  // nothing).
  std::unique_ptr<web::PageFiles> files;
  std::unique_ptr<web::PageShareSheet> share;
  std::unique_ptr<web::CanvasCapture> capture;
  // Last: the scene stops reaching the page's services before they go.
  std::vector<ScopedHandle> attached;
};

Page* page = nullptr;

// Event coordinates are CSS pixels of the canvas; the game's screen is its device pixels.
void ToScreen(double cssX, double cssY, float& x, float& y) {
  double cssW = 1, cssH = 1;
  int w = 1, h = 1;
  emscripten_get_element_css_size("#game", &cssW, &cssH);
  emscripten_get_canvas_element_size("#game", &w, &h);
  x = static_cast<float>(cssX * w / (cssW > 0 ? cssW : 1));
  y = static_cast<float>(cssY * h / (cssH > 0 ? cssH : 1));
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
  if (e->repeat) return EM_FALSE;
  const std::string_view code = e->code;
  if (const auto key = web::PageKeyOf(code))
    page->input.KeyDown(*key);
  else if (code == "KeyF")
    web::ToggleFullscreen();
  else
    return EM_FALSE;
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  float x = 0, y = 0;
  ToScreen(e->targetX, e->targetY, x, y);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    page->input.MouseMoved(x, y);
  else
    page->input.MouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y);
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    float x = 0, y = 0;
    ToScreen(t.targetX, t.targetY, x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
      page->input.FingerDown(t.identifier, x, y);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
      page->input.FingerMoved(t.identifier, x, y);
    else
      page->input.FingerUp(t.identifier, x, y);
  }
  return EM_TRUE;  // no mouse made up from the touch: one press, not two
}

// The player looked away (another tab, another window): a run waits for them under the pause
// overlay, as Escape would have it, rather than going on or starting again at speed by itself.
void PauseTheRun() {
  if (!page->session) return;
  if (auto* pause = page->session->scene().FindObjectOfType<PauseMenu>()) pause->PauseRun();
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  PauseTheRun();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  const bool hidden = e->hidden;
  if (hidden && !page->hidden) {
    PauseTheRun();
    // The clock stops: nothing is owed for the time away, nothing held is left held.
    page->session->store().Commit();
    if (page->files) page->files->Keep();
    page->input.Reset();
    page->pads.Forget();
    page->pacer.Forget();
  }
  page->hidden = hidden;
  page->last = emscripten_get_now();
  return EM_FALSE;
}

void Refresh(void*) {
  const double now = emscripten_get_now();
  const double elapsed = (now - page->last) / 1000.0;
  page->last = now;
  if (page->hidden) return;
  Session& session = *page->session;
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#game", &w, &h);
  if (w > 0 && h > 0) session.SetScreenSize(w, h);
  page->audio.Step();
  page->pads.Sample(page->input);

  Scene& scene = session.scene();
  const int frames = page->pacer.FramesFor(elapsed);
  auto draw = [] { page->renderer.Draw(page->session->scene()); };
  for (int i = 0; i < frames; ++i) {
    // One picture per refresh: the last frame of the batch draws it at its drawing step.
    scene.drawHook = i + 1 == frames ? std::function<void()>(draw) : nullptr;
    session.Frame(page->input.TakeFrame());
  }
  scene.drawHook = nullptr;
  if (frames == 0) draw();
  // What the frames' services wrote is kept as the store's commits were, before the next refresh.
  if (page->files) page->files->Keep();
  if (page->firstPicture) {
    page->firstPicture = false;
    log::Info("First picture " + std::to_string(static_cast<int>(emscripten_get_now() - page->started)) +
              " ms after start");
    lw_page_first_picture(static_cast<int>(scene.clock().frame()));
    // Painting the first picture's sprites is start-up, not play: the game owes no frames for it.
    page->last = emscripten_get_now();
  }
}

}  // namespace
}  // namespace lw

namespace lw {
Session* PageSession() { return page ? page->session.get() : nullptr; }
}  // namespace lw

// index.html: the phone was turned sideways, and the card over the game asks for it upright.
extern "C" EMSCRIPTEN_KEEPALIVE void lanewise_pause_run() {
  if (lw::page) lw::PauseTheRun();
}

namespace lw {
namespace {

// Once the browser has said whether this page holds the saved game.
void Start(int held) {
  if (!held) web::MarkHeldElsewhere(kDataFolder);
  auto files = std::make_unique<web::PageFiles>(
      kDataFolder, std::vector<web::KeptFile>{{local::LocalGamesStore::kFileName, 0},
                                              {local::LocalAnalytics::kFileName, kKeptEventLogBytes},
                                              {local::LocalAppPlatform::kTokenFileName, 0}});
  // A tab that holds no save still shows what the other keeps (its leaderboard, say).
  files->Restore();
  if (held) page->files = std::move(files);

  AppOptions options;
  options.dataDir = kDataFolder;
  options.canQuit = false;
  const int method = lw_page_input_method();
  options.inputType = method == 4   ? InputMethod::FingerDownInput
                      : method == 2 ? InputMethod::TouchInput
                      : method == 0 ? InputMethod::KeyboardInput
                      : method == 1 ? InputMethod::MouseInput
                                    : InputMethod::DesktopInput;
  std::string error;
  page->session = Session::Open(options, error);
  if (!page->session) {
    std::fprintf(stderr, "lanewise: %s\n", error.c_str());
    return;
  }
  Scene& scene = page->session->scene();
  page->attached.push_back(scene.services().Attach(&Services::clipboard, &page->clipboard));
  page->session->urls().SetNext(&page->tabs);
  scene.audio().SetOutput(&page->audio);
  page->capture = std::make_unique<web::CanvasCapture>(page->renderer, scene);
  page->attached.push_back(scene.services().Attach(&Services::capture, page->capture.get()));
  if (auto* local = scene.FindObjectOfType<local::LocalServices>()) {
    page->share = std::make_unique<web::PageShareSheet>(local->shareSheet(), local->mainThread());
    page->attached.push_back(scene.services().Attach(&Services::shareSheet, page->share.get()));
  }

  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_mousedown_callback("#game", nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback("#game", nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback("#game", nullptr, EM_FALSE, OnMouse);
  emscripten_set_touchstart_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);

  page->last = emscripten_get_now();
  emscripten_set_main_loop_arg(Refresh, nullptr, 0, EM_FALSE);
}

}  // namespace
}  // namespace lw

int main() {
  lw::page = new lw::Page;  // lives as long as the page
  lw::page->started = emscripten_get_now();
  lw_page_hold(lw::kDataFolder, &lw::Start);
  // The page lives on after main: the browser's answer and every refresh come later, whatever
  // the build says about ending the program when main returns (a sanitizer build ends it).
  emscripten_exit_with_live_runtime();
}
