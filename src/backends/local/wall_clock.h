// Wall-clock stamps for what the offline services keep on disk (event times, the dates of best
// scores and unlocked achievements). Never used by the game's own logic, which runs on game time.
#pragma once

#include <string>

namespace lw::local {

// "2026-12-22T21:30:13.042Z"
std::string UtcTimestamp();
// "2026-12-22", the player's local date.
std::string LocalDate();

}  // namespace lw::local
