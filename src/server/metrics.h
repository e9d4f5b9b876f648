// The server's counters, written in the Prometheus text format at /metrics.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace lw::server {

class Metrics {
 public:
  void Request(const std::string& route, int status);
  void Verified(const std::string& result, double seconds);
  void DatabaseDown() { ++databaseErrors_; }

  // `extra` lines (gauges the caller reads at the time) are appended as they are.
  std::string Text(const std::string& extra) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::map<std::string, std::uint64_t> verified_;
  double verifySeconds_ = 0;
  std::uint64_t verifyCount_ = 0;
  std::atomic<std::uint64_t> databaseErrors_{0};
};

}  // namespace lw::server
