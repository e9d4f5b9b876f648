/*
 * Asks SDL for the folder, copies the answer into a string and frees SDL's buffer.
 */
#include "backends/sdl/pref_path.h"

#include <SDL.h>

namespace lw::sdl {

std::string PrefPath(const char* organisation, const char* application) {
  char* path = SDL_GetPrefPath(organisation, application);
  if (!path) return {};
  std::string result(path);
  SDL_free(path);
  return result;
}

}  // namespace lw::sdl
