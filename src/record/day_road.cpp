#include "record/day_road.h"

#include <cstdio>

namespace lw {

namespace {
constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm), so that no time zone of
// the machine is ever consulted.
void CivilFromDays(std::int64_t z, int& year, unsigned& month, unsigned& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(yoe) + static_cast<int>(era) * 400 + (month <= 2);
}

std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

std::string UtcDay(std::int64_t unixSeconds) {
  int year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(FloorDiv(unixSeconds, kDay), year, month, day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
  return text;
}

std::uint32_t DayRoadSeed(const std::string& utcDay) {
  // FNV-1a over a fixed prefix and the date: public on purpose, the same on every build.
  std::uint32_t hash = 2166136261u;
  for (const char c : "lanewise-day-" + utcDay) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::int64_t UtcDayEnds(std::int64_t unixSeconds) { return (FloorDiv(unixSeconds, kDay) + 1) * kDay; }

std::string UtcWeek(std::int64_t unixSeconds) {
  const std::int64_t days = FloorDiv(unixSeconds, kDay);
  // 1970-01-01 was a Thursday; ISO weekday 1 = Monday.
  const std::int64_t weekday = ((days + 3) % 7 + 7) % 7 + 1;
  const std::int64_t thursday = days - weekday + 4;  // the week's Thursday names its year
  int year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(thursday, year, month, day);
  const std::int64_t week = (thursday - DaysFromCivil(year, 1, 1)) / 7 + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-W%02lld", year, static_cast<long long>(week));
  return text;
}

}  // namespace lw
