// The automation console of the desktop's headless mode, on the running page: one line in, its
// JSON answer out. Linked into the test page only (the browser tests set up and read the game
// through it, between refreshes); the page that players load has no way in.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/console.h"
#include "app/session.h"
#include "app_web/page_main.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* lanewise_console(const char* line) {
  static std::string answer;
  std::ostringstream out;
  if (lw::Session* session = lw::PageSession()) lw::Console(*session, out).RunLine(line);
  answer = out.str();
  return answer.c_str();
}
