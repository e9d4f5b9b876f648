/*
 * Keeps the times of accepted events per key, oldest first, and refuses a new one while the window
 * is full.
 */
#include "server/rate_limiter.h"

namespace lw::server {

std::int64_t RateLimiter::Take(const std::string& key, std::int64_t now) {
  std::lock_guard lock(mutex_);
  if (now - lastSweep_ >= window_) Forget(now);
  std::deque<std::int64_t>& times = events_[key];
  while (!times.empty() && times.front() <= now - window_) times.pop_front();
  if (limit_ == 0) return window_;
  // With a window of 3600, an oldest event at 1000 and now at 4000, the wait is 600.
  if (times.size() >= limit_) return times.front() + window_ - now;
  times.push_back(now);
  return 0;
}

void RateLimiter::Forget(std::int64_t now) {
  lastSweep_ = now;
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->second.empty() || it->second.back() <= now - window_)
      it = events_.erase(it);
    else
      ++it;
  }
}

}  // namespace lw::server
