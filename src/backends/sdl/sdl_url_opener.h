// Opens web pages in the system browser through SDL_OpenURL: the address goes to the platform
// as an argument, never through a shell.
#pragma once

#include "platform/url_opener.h"

namespace lw::sdl {

class SdlUrlOpener final : public UrlOpener {
 public:
  void Open(const std::string& address) override;
};

}  // namespace lw::sdl
