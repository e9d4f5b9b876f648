// Rebuilds a damaged save from what could still be read of it, with no moment at which a crash,
// a kill or a full disk leaves the player with less than the damaged file held.
//
// The rebuilt save is written whole under a name of its own ("lanewise.db.repair") and synced;
// only then is the damaged file moved aside and the rebuilt one renamed into its place. A launch
// that finds a repair cut short finishes it (the damaged file is already aside) or starts it again
// (the damaged file is still in place).
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

namespace lw {

struct Repaired {
  // Where the damaged file now is; empty when the repair could not be made (`error` says why,
  // and the damaged file is still in place, untouched).
  std::filesystem::path movedTo;
  std::string error;
};

// Replaces the damaged `file` with a fresh save holding `values`.
Repaired RepairSave(const std::filesystem::path& file, const std::map<std::string, std::int32_t>& values,
                    std::time_t now);

struct Leftover {
  // A sentence for the log when a repair cut short was found; empty when there was none.
  std::string line;
  // The repair could not be finished: nothing may be created in `file`'s place this session,
  // or the next launch would take the empty file for the save and drop the repair.
  bool stuck = false;
};

// Finishes or discards a repair of `file` that a crash cut short.
Leftover FinishInterruptedRepair(const std::filesystem::path& file, std::time_t now);

}  // namespace lw
