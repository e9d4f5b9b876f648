/*
 * Hands clipboard, new-tab and full-screen requests to the page's script.
 */
#include "backends/web/page_services.h"

extern "C" {
// backends/web/page_library.js
void lw_page_open_url(const char* url);
void lw_page_copy(const char* text);
void lw_page_fullscreen();
}

namespace lw::web {

void PageClipboard::SetText(const std::string& text) {
  // Stored first, so GetText() answers with it whatever the browser does with the copy.
  text_ = text;
  lw_page_copy(text.c_str());
}

void NewTabOpener::Open(const std::string& address) { lw_page_open_url(address.c_str()); }

void ToggleFullscreen() { lw_page_fullscreen(); }

}  // namespace lw::web
