// What the game needs of its two analytics services: a custom-event service (named events with
// a dictionary of values, and three user attributes) and a counter service (a named event with
// one named integer, which the game always sets to 1, so that the service counts occurrences).
//
// Threads: called from the main thread. Sending never blocks a frame and never reports back to
// the game (the custom-event service's result code is for the caller to ignore).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace lw {

using AnalyticsValue = std::variant<std::int32_t, std::int64_t, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

enum class AnalyticsGender { Male = 0, Female = 1, Unknown = 2 };

class CustomEventAnalytics {
 public:
  virtual ~CustomEventAnalytics() = default;
  // Returns the service's result code (0: accepted).
  virtual int CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void SetUserBirthYear(std::int32_t year) = 0;
  virtual void SetUserGender(AnalyticsGender gender) = 0;
  virtual void SetUserId(const std::string& id) = 0;
};

// Belongs to the app platform that also offers push messaging (platform/messaging.h).
class CounterAnalytics {
 public:
  virtual ~CounterAnalytics() = default;
  virtual void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) = 0;
};

}  // namespace lw
