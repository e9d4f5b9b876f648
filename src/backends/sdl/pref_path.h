// The user's data and cache folders, as SDL finds them for this platform.
#pragma once

#include <string>

namespace lw::sdl {

// SDL_GetPrefPath(organisation, application); empty when SDL cannot tell.
std::string PrefPath(const char* organisation, const char* application);

}  // namespace lw::sdl
