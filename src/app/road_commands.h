// The console's set-up of the road by hand: `lay TYPE LANE` drops the track's own object of that
// type at the top of one of the four lanes, where the spawner drops its objects, and only while a
// run is being played. A scenario that needs a known road (a coin in the car's lane, a block
// beside it) lays it instead of relying on where the seed's draws happen to put things.
//
// It is set-up, like `set`, not a player's action: it adds to the road what the spawner itself
// could have dropped, and nothing else (no object below the top, none on a frozen or idle road,
// no divider in a lane). Recorded in replays, so that a replayed scenario lays the same road.
#pragma once

#include <string>
#include <vector>

namespace lw {

class Session;

// Carries out `lay TYPE LANE` (the words after `lay`); false with `error` set when the words are
// not understood or the road takes no object now.
bool RunRoadCommand(Session& session, const std::vector<std::string>& words, std::string& error);

// The words that `lay` takes, for `help` and usage errors.
inline constexpr const char* kRoadCommandArguments = "LET_GO|COINS|HOLDER LL|LR|RL|RR";

}  // namespace lw
