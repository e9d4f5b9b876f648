// `lanewise --verify-run FILE`: plays a run record again headless (verify/play_record.h) and
// prints one JSON line: what the run came to and whether that is what the record claims.
#pragma once

#include <iosfwd>

#include "app/app_options.h"

namespace lw {

// Exit codes: 0 when the record plays to what it claims, 2 when it cannot be read or is refused
// (not a record, another version, damaged, out of range, steering past its end), 3 when it plays
// to another outcome than it claims.
int RunVerify(const AppOptions& options, std::ostream& out);

}  // namespace lw
