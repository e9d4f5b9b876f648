// The day's road: one seed for each UTC day, the same for every player, worked out from the date
// alone so that a game offline plays the same road as the server names.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace lw {

// "2027-01-05": the UTC day that `unixSeconds` falls in.
std::string UtcDay(std::int64_t unixSeconds);
// The seed of that day's road.
std::uint32_t DayRoadSeed(const std::string& utcDay);
// The Unix time at which the UTC day of `unixSeconds` ends.
std::int64_t UtcDayEnds(std::int64_t unixSeconds);
// "2027-W01": the ISO week (Monday first, UTC) that `unixSeconds` falls in.
std::string UtcWeek(std::int64_t unixSeconds);

}  // namespace lw
