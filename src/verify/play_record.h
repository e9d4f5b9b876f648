// Plays a run record again, headless, with nothing of a screen: a scene of its own on an
// in-memory store, the run started from the menu's play button as a player starts it, each
// car's slides fed as gamepad presses at their frames, until the run ends. The server ranks what
// this returns, never what a record claims; `lanewise --verify-run` prints it.
//
// A scene belongs to the thread that plays it, so several threads may play records at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "record/run_record.h"

namespace lw {

class AssetBank;

struct RecordPlay {
  std::optional<RunOutcome> outcome;  // what the run came to, when it could be played
  std::string error;                  // why not: a sentence that can follow "the record ..."
  std::uint64_t framesRun = 0;        // frames the scene ran in all (menu included)
};

// `assets` is non-owning and read only; one bank may serve any number of threads.
RecordPlay PlayRecord(const RunRecord& record, const AssetBank& assets);

// The game's assets, made once for the whole process on first use.
const AssetBank& RecordAssets();

}  // namespace lw
