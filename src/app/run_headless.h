// The headless modes: the automation console, the bot, and replays.
#pragma once

#include "app/app_options.h"

namespace lw {

int RunHeadless(const AppOptions& options);

}  // namespace lw
