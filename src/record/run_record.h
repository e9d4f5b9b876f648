// The run record: one run of the game, kept small enough to send and store by the thousand, from
// which the run plays again to the bit on any build of the same simulation version.
//
//   {"lanewise-run": 2,                  the simulation version the run was played on
//    "game": "0.1.0",                    the game that played it (for people; not checked)
//    "seed": 7, "mode": "normal",        the road's seed; "normal" or "fast"
//    "track": 1,                         the track the road was laid from (1-4)
//    "start": 5210,                      the game clock's frame when the run began
//    "lanes": [0, 0],                    each car's lane then: 0 its outer lane, 1 its inner one
//    "steers": ["...", "..."],           each car's lane changes (below)
//    "end": {"frame": 48074, "score": 1312, "coins": 557, "catches": 755, "half": "left"},
//    "played": 1767225600,               when it ended (Unix seconds, the player's clock)
//    "ticket": {...}}                    the server's ticket it was played on, kept whole; absent
//                                        when the run was played offline
//
// A car's lane changes are the frames, counted from the run's first frame, at which the car began
// a slide: the gaps between them as unsigned LEB128 numbers, in URL-safe base64 without padding.
// Only slides are kept, not taps: a tap during a slide does nothing, so leaving it out changes
// nothing of the run. "end" is what the player's game saw: the frame of the run's last frame,
// its score and coins, the pick-ups caught that were not coins, and the half whose car ended it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lw {

// The version of the simulation: a record or replay of another one is refused by its number,
// never played back wrong. 2: each run's road draws from a random source of its own, seeded as
// the run starts.
inline constexpr int kSimulationVersion = 2;

// The longest run a record may hold: two hours of game time. The fastest road brings a pick-up
// to each half every 0.42 s; two hours of it is beyond any player, and the bound keeps a hostile
// record's replay short.
inline constexpr std::uint32_t kMaxRunFrames = 2u * 3600u * 120u;
// A run may start no later than a week of game time into a session.
inline constexpr std::uint64_t kMaxStartFrame = 7ull * 24 * 3600 * 120;
// A record's text is refused unread beyond this size (a two-hour run of a car steered at every
// chance fits with room to spare).
inline constexpr std::size_t kMaxRecordBytes = std::size_t{256} * 1024;

enum class RunMode { Normal, Fast };

// What a run came to: from the player's game (the record's "end"), or from playing it again.
struct RunOutcome {
  std::uint32_t frame = 0;  // the run's last frame, counted from its first (1)
  std::int32_t score = 0;
  std::int32_t coins = 0;
  std::int32_t catches = 0;  // pick-ups caught that were not coins
  std::string half;          // "left" or "right": whose car ended the run

  bool operator==(const RunOutcome&) const = default;
  nlohmann::ordered_json ToJson() const;
};

struct RunRecord {
  int simulation = kSimulationVersion;
  std::string game;
  std::uint32_t seed = 1;
  RunMode mode = RunMode::Normal;
  int track = 1;
  std::uint64_t startFrame = 0;
  std::array<int, 2> lanes{0, 0};
  // Frames since the run's first frame (which is 1) at which each car began a slide, rising.
  std::array<std::vector<std::uint32_t>, 2> steers;
  RunOutcome end;
  std::int64_t played = 0;
  std::optional<nlohmann::json> ticket;

  bool operator==(const RunRecord&) const = default;
};

// The record as its JSON text (one line).
std::string WriteRunRecord(const RunRecord& record);

struct RunRecordParse {
  std::optional<RunRecord> record;
  std::string error;  // a sentence that can follow "the record ...": "is not ...", "has ..."
};

// Reads a record; refuses anything it would have to guess about (another version, a field out
// of range, steering that does not rise, more than the longest run holds).
RunRecordParse ParseRunRecord(std::string_view text);
RunRecordParse ParseRunRecordJson(const nlohmann::json& document);

// The steering encoding on its own (for tests and the fuzzer).
std::string EncodeSteers(const std::vector<std::uint32_t>& frames);
std::optional<std::vector<std::uint32_t>> DecodeSteers(std::string_view text, std::string& error);

}  // namespace lw
