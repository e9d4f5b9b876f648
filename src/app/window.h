// The desktop game in a window: SDL events in, fixed 1/120 s frames as real time asks, one
// picture per display refresh, the mixer for sound.
#pragma once

#include "app/app_options.h"

namespace lw {

// Opens the window and plays until it is closed; the exit code of the program. With no display
// it says so (naming --headless) and returns non-zero. `options.script` other than "-" plays a
// window script (backends/sdl/event_script.h) instead of waiting for a player.
int RunWindow(const AppOptions& options);

}  // namespace lw
