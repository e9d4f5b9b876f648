// The game in a browser page: one session whose saved game lives in the page's storage, drawn on
// the page's canvas once per display refresh, with as many 1/120 s frames as real time asks (as
// the desktop window does). The clock stops while the page is hidden.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/console.h"
#include "app/session.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/web/canvas_renderer.h"
#include "backends/web/page_services.h"
#include "backends/web/web_audio.h"
#include "platform/input_queue.h"
#include "platform/log.h"
#include "platform/scene.h"

extern "C" {
// backends/web/page_library.js: tells the page (and its tests) that the game shows a picture.
void lw_page_first_picture(int frame);
// 0 keyboard, 1 mouse, 2 touch: what the page's address asks for, or what the device has.
int lw_page_input_method();
}

namespace lw {
namespace {

struct Page {
  std::unique_ptr<Session> session;
  web::CanvasRenderer renderer;
  web::WebAudio audio;
  web::PageClipboard clipboard;
  web::NewTabOpener tabs;
  InputQueue input;
  sdl::FramePacer pacer;
  double last = 0.0;  // ms, the page's clock
  bool hidden = false;
  bool firstPicture = true;
  double started = 0.0;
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
  const std::string code = e->code;
  if (code == "ArrowLeft")
    page->input.KeyDown(Key::Left);
  else if (code == "ArrowRight")
    page->input.KeyDown(Key::Right);
  else if (code == "Space")
    page->input.KeyDown(Key::Space);
  else if (code == "Escape")
    page->input.KeyDown(Key::Escape);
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

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  const bool hidden = e->hidden;
  if (hidden && !page->hidden) {
    // The clock stops: nothing is owed for the time away, nothing held is left held.
    page->session->store().Commit();
    page->input.Reset();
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
  if (page->firstPicture) {
    page->firstPicture = false;
    Log::Info("First picture " + std::to_string(static_cast<int>(emscripten_get_now() - page->started)) +
              " ms after start");
    lw_page_first_picture(static_cast<int>(scene.clock().frame()));
    // Painting the first picture's sprites is start-up, not play: the game owes no frames for it.
    page->last = emscripten_get_now();
  }
}

}  // namespace
}  // namespace lw

// The automation console of the desktop's headless mode, on the running page: one line in, its
// JSON answer out (the browser tests drive and read the game through it, between refreshes).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lanewise_console(const char* line) {
  static std::string answer;
  std::ostringstream out;
  if (lw::page && lw::page->session) lw::Console(*lw::page->session, out).RunLine(line);
  answer = out.str();
  return answer.c_str();
}

int main() {
  using namespace lw;
  page = new Page;  // lives as long as the page
  page->started = emscripten_get_now();
  AppOptions options;
  options.dataDir = "/lanewise";  // names the saved game in the page's storage
  const int method = lw_page_input_method();
  options.inputType = method == 2   ? InputMethod::TouchInput
                      : method == 0 ? InputMethod::KeyboardInput
                                    : InputMethod::MouseInput;
  std::string error;
  page->session = Session::Open(options, error);
  if (!page->session) {
    std::fprintf(stderr, "lanewise: %s\n", error.c_str());
    return 1;
  }
  Scene& scene = page->session->scene();
  scene.services().clipboard = &page->clipboard;
  page->session->urls().SetNext(&page->tabs);
  scene.audio().SetOutput(&page->audio);

  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_mousedown_callback("#game", nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback("#game", nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback("#game", nullptr, EM_FALSE, OnMouse);
  emscripten_set_touchstart_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback("#game", nullptr, EM_FALSE, OnTouch);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);

  page->last = emscripten_get_now();
  emscripten_set_main_loop_arg(Refresh, nullptr, 0, EM_FALSE);
  return 0;
}
