/*
 * Passes text to and from SDL's clipboard, logging a failed copy and reading a null result as
 * empty text.
 */
#include "backends/sdl/sdl_clipboard.h"

#include <SDL.h>

#include "platform/log.h"

namespace lw::sdl {

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    log::Error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocated this string for the caller.
  SDL_free(text);
  return result;
}

}  // namespace lw::sdl
