/*
 * Starts SDL2_ttf for as long as an object lives, stopping it only if the start worked, and
 * separately finds the font's path.
 */
#include "backends/sdl/ttf_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "platform/log.h"

namespace lw::sdl {

TtfLibrary::TtfLibrary() {
  ok_ = TTF_Init() == 0;
  if (!ok_) log::Error(std::string("Cannot start the text library: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
  if (ok_) TTF_Quit();
}

const char* FontFile() {
  // Searched on the first call only; being static, the string keeps the returned pointer valid for
  // later callers.
  static const std::string kFile = [] {
    namespace fs = std::filesystem;
    std::string found = LANEWISE_FONT_FILE;
    if (char* base = SDL_GetBasePath()) {
      const fs::path dir(base);
      SDL_free(base);
      // Beside the program (build tree, portable copy), or in the installed data folder.
      for (const fs::path& candidate : {dir / "lanewise-font.ttf", dir / ".." / "lanewise-font.ttf",
                                        dir / ".." / "share" / "lanewise" / "lanewise-font.ttf"}) {
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
          found = candidate.lexically_normal().string();
          break;
        }
      }
    }
    return found;
  }();
  return kFile.c_str();
}

}  // namespace lw::sdl
