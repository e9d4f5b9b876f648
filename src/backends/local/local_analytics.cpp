/*
 * Turns analytics calls into JSON objects and hands each one to the background writer as a line of
 * text. Events are also copied to a list in memory that TakeEvents empties, while user attributes
 * go to the file only.
 */
#include "backends/local/local_analytics.h"

#include "backends/local/wall_clock.h"

namespace lw::local {

namespace {
nlohmann::json ValueJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

const char* GenderName(AnalyticsGender gender) {
  switch (gender) {
    case AnalyticsGender::Male:
      return "male";
    case AnalyticsGender::Female:
      return "female";
    case AnalyticsGender::Unknown:
      return "unknown";
  }
  return "unknown";
}
}  // namespace

LocalAnalytics::LocalAnalytics(BackgroundWriter& writer, std::filesystem::path file)
    : writer_(writer), file_(std::move(file)) {}

int LocalAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  // Starts as an object so that an event without parameters is written with {} and not null.
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : params) values[key] = ValueJson(value);
  nlohmann::json event{{"service", "custom"}, {"name", name}, {"params", values}};
  // This copy is taken before Write adds the time, so events in the dump carry no "at".
  recent_.push_back(event);
  Write(std::move(event));
  return 0;
}

void LocalAnalytics::SetUserBirthYear(std::int32_t year) {
  Write({{"service", "custom"}, {"attribute", "birthYear"}, {"value", year}});
}

void LocalAnalytics::SetUserGender(AnalyticsGender gender) {
  Write({{"service", "custom"}, {"attribute", "gender"}, {"value", GenderName(gender)}});
}

void LocalAnalytics::SetUserId(const std::string& id) {
  Write({{"service", "custom"}, {"attribute", "userId"}, {"value", id}});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
  nlohmann::json event{{"service", "counter"}, {"name", name}, {"param", parameter}, {"value", value}};
  recent_.push_back(event);
  Write(std::move(event));
}

std::vector<nlohmann::json> LocalAnalytics::TakeEvents() {
  std::vector<nlohmann::json> out;
  out.swap(recent_);
  return out;
}

void LocalAnalytics::Write(nlohmann::json line) {
  line["at"] = UtcTimestamp();
  // The indent of -1 keeps the object on one line. With the replace handler, invalid UTF-8 in a
  // name or value becomes a replacement character; by default dump would throw.
  writer_.Append(file_, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace lw::local
