// The run record on any bytes: the reader refuses them with a reason, or reads a record that
// written out again reads back as the same record, and that plays (or is refused by the player)
// in bounded time, however it was made.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/run_record.h"
#include "verify/play_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lw::RunRecordParse parsed = lw::ParseRunRecord(text);
  if (!parsed.record) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  const lw::RunRecordParse again = lw::ParseRunRecord(lw::WriteRunRecord(*parsed.record));
  if (!again.record || !(*again.record == *parsed.record)) std::abort();
  const lw::RecordPlay play = lw::PlayRecord(*parsed.record, lw::RecordAssets());
  if (!play.outcome && play.error.empty()) std::abort();
  return 0;
}
