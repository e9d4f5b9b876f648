// Both analytics services kept on the player's own machine: every custom and counter event, and
// every user attribute set, is appended to an event log in the data folder, one JSON object a
// line, by a background writer so that no frame waits for the disk. What the game sent since
// the last look is also kept for the console's dump.
#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/local/background_writer.h"
#include "platform/analytics.h"

namespace lw::local {

class LocalAnalytics final : public CustomEventAnalytics, public CounterAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // `writer` is non-owning and must outlive this.
  LocalAnalytics(BackgroundWriter& writer, std::filesystem::path file);

  int CustomEvent(const std::string& name, const AnalyticsParams& params) override;
  void SetUserBirthYear(std::int32_t year) override;
  void SetUserGender(AnalyticsGender gender) override;
  void SetUserId(const std::string& id) override;
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) override;

  // Events since the last call, as the dump lists them (user attributes are not events).
  std::vector<nlohmann::json> TakeEvents();
  const std::filesystem::path& file() const { return file_; }

 private:
  void Write(nlohmann::json line);

  BackgroundWriter& writer_;
  std::filesystem::path file_;
  std::vector<nlohmann::json> recent_;
};

}  // namespace lw::local
