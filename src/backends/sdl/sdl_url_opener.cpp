#include "backends/sdl/sdl_url_opener.h"

#include <SDL.h>

#include "platform/log.h"

namespace lw::sdl {

void SdlUrlOpener::Open(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) Log::Error("Cannot open " + address + ": " + SDL_GetError());
}

}  // namespace lw::sdl
