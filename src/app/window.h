// The desktop game in a window.
#pragma once

#include "app/app_options.h"

namespace lw {

// Opens the window and plays until it is closed; the exit code of the program.
int RunWindow(const AppOptions& options);

}  // namespace lw
