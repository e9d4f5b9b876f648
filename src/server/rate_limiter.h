// At most `limit` events per key in any window of `window` seconds (submissions per player, per
// address). A key keeps at most `limit` times, and keys whose last event has left the window are
// forgotten, so the limiter's memory is bounded by the traffic of one window.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lw::server {

class RateLimiter {
 public:
  RateLimiter(std::size_t limit, std::int64_t window) : limit_(limit), window_(window) {}

  // 0 when the event may happen now (and it is counted); otherwise the seconds until it may.
  std::int64_t Take(const std::string& key, std::int64_t now);

 private:
  void Forget(std::int64_t now);

  std::size_t limit_;
  std::int64_t window_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<std::int64_t>> events_;
  std::int64_t lastSweep_ = 0;
};

}  // namespace lw::server
