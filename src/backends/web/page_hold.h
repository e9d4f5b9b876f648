// Which saved games another tab or window of the game holds. The page asks the browser before
// its session opens (page_library.js: a Web Lock, or a heartbeat where the browser has none) and
// marks what it could not get; the host (web_host.cpp) then opens that saved game read-only, as
// the desktop does without its lock, so two tabs never write the same save. Main thread only.
#pragma once

#include <string>

namespace lw::web {

void MarkHeldElsewhere(const std::string& folder);
bool HeldElsewhere(const std::string& folder);

// The reason the read-only notice gives.
inline constexpr const char* kHeldElsewhereReason = "another tab or window of Lanewise is using it";

}  // namespace lw::web
