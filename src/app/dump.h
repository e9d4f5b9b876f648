// The console's `dump`: the state of the game as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

namespace lw {

class Session;

// Reads the state; the "since the last dump" lists (sounds, events, log, ...) are taken.
nlohmann::json Dump(Session& session);

// The parts that do not change between two dumps of the same frame: what a replay must
// reproduce bit for bit (frame, time, state, score, difficulty, prefs, cars, road, objects).
nlohmann::json DumpState(Session& session);

// Whether `expected` is contained in `actual`, the way scripts compare with a dump: equal scalars
// (numbers within 1e-4 relative, so 32-bit floats read naturally), objects whose every expected
// key is contained, arrays equal element by element.
bool DumpContains(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace lw
