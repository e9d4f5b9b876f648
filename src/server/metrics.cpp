/*
 * Counts requests, replays and database failures while the server runs, and prints the totals when
 * asked. Request and Verified change the maps and sums under one mutex, which Text holds too, so
 * its page never shows a half-made update of them. The database error count is atomic and needs no
 * lock.
 */
#include "server/metrics.h"

#include <sstream>

namespace lw::server {

void Metrics::Request(const std::string& route, int status) {
  std::lock_guard lock(mutex_);
  // A route and status seen for the first time start at 0, so no registration is needed.
  ++requests_[{route, status}];
}

void Metrics::Verified(const std::string& result, double seconds) {
  std::lock_guard lock(mutex_);
  ++verified_[result];
  verifySeconds_ += seconds;
  ++verifyCount_;
}

std::string Metrics::Text(const std::string& extra) const {
  std::ostringstream out;
  std::lock_guard lock(mutex_);
  out << "# HELP lanewise_http_requests_total Requests answered, by route and status.\n"
      << "# TYPE lanewise_http_requests_total counter\n";
  for (const auto& [key, count] : requests_)
    out << "lanewise_http_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} " << count
        << "\n";
  out << "# HELP lanewise_runs_verified_total Run records played again, by result.\n"
      << "# TYPE lanewise_runs_verified_total counter\n";
  for (const auto& [result, count] : verified_)
    out << "lanewise_runs_verified_total{result=\"" << result << "\"} " << count << "\n";
  // Dividing the sum by the count gives the mean: 6 seconds over 3 replays is 2 each.
  out << "# HELP lanewise_verify_seconds Time spent playing records again.\n"
      << "# TYPE lanewise_verify_seconds summary\n"
      << "lanewise_verify_seconds_sum " << verifySeconds_ << "\n"
      << "lanewise_verify_seconds_count " << verifyCount_ << "\n"
      << "# HELP lanewise_database_errors_total Requests that found the database unavailable.\n"
      << "# TYPE lanewise_database_errors_total counter\n"
      << "lanewise_database_errors_total " << databaseErrors_.load() << "\n"
      << extra;
  return out.str();
}

}  // namespace lw::server
