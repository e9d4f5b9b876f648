/*
 * Plays a run record again and checks that it ends as the record claims. RunVerify reads, parses,
 * plays and compares in that order, and the first step to fail ends it through Refuse. Each way
 * out writes one line of JSON to `out` and returns 0 for a match, 3 for a different ending or 2
 * for a refusal.
 */
#include "app/verify_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "record/run_record.h"
#include "verify/play_record.h"

namespace lw {

namespace {

int Refuse(const std::string& file, const std::string& why, std::ostream& out) {
  const std::string text = file + " " + why;
  out << nlohmann::json{{"error", text}}.dump() << '\n' << std::flush;
  std::fprintf(stderr, "lanewise: %s\n", text.c_str());
  return 2;
}

}  // namespace

int RunVerify(const AppOptions& options, std::ostream& out) {
  const std::string& file = options.verifyRun;
  std::error_code ec;
  // Tested before opening, since some platforms open a folder as a stream and fail only at the
  // read.
  if (std::filesystem::is_directory(file, ec)) return Refuse(file, "is a folder, not a run record", out);
  std::ifstream in(file, std::ios::binary);
  if (!in) return Refuse(file, "cannot be read", out);
  // Read no more than a record can hold, and one byte to tell a larger file by.
  std::string text(kMaxRecordBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short file fails the read but gcount still holds what came: 300 bytes leave a text of 300.
  text.resize(static_cast<std::size_t>(in.gcount()));
  const RunRecordParse parsed = ParseRunRecord(text);
  if (!parsed.record) return Refuse(file, parsed.error, out);
  const RecordPlay play = PlayRecord(*parsed.record, RecordAssets());
  if (!play.outcome) return Refuse(file, play.error, out);
  const bool matches = *play.outcome == parsed.record->end;
  nlohmann::ordered_json line{{"simulation", parsed.record->simulation},
                              {"seed", parsed.record->seed},
                              {"mode", parsed.record->mode == RunMode::Fast ? "fast" : "normal"},
                              {"track", parsed.record->track}};
  const nlohmann::ordered_json outcome = play.outcome->ToJson();
  for (const auto& [key, value] : outcome.items()) line[key] = value;
  line["matches"] = matches;
  if (!matches) line["claimed"] = parsed.record->end.ToJson();
  out << line.dump() << '\n' << std::flush;
  return matches ? 0 : 3;
}

}  // namespace lw
