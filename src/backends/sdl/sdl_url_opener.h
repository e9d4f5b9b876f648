// Opens web pages in the system browser through SDL_OpenURL: the address goes to the platform
// as an argument, never through a shell. SDL reports success even when the desktop has no
// program to open pages with (it only starts one), so the opener looks for that program first;
// without it the address goes to the clipboard and a note says so, instead of nothing at all.
#pragma once

#include <string>

#include "platform/url_opener.h"

namespace lw {
class Clipboard;
class Notices;
}  // namespace lw

namespace lw::sdl {

class SdlUrlOpener final : public UrlOpener {
 public:
  // Both non-owning and may be null; `searchPath` is where the opener program is looked for
  // (colon-separated, as PATH; empty: the process's PATH).
  SdlUrlOpener(Clipboard* clipboard, Notices* notices, std::string searchPath = {});

  void Open(const std::string& address) override;

  // Whether the program SDL starts to open pages with is there (always on systems where SDL
  // asks the system itself).
  bool HasOpener() const;

  static constexpr const char* kNoBrowser = "No web browser found: the address is copied to the clipboard";

 private:
  Clipboard* clipboard_;
  Notices* notices_;
  std::string searchPath_;
};

}  // namespace lw::sdl
