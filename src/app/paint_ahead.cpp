#include "app/paint_ahead.h"

#include <algorithm>
#include <cstdint>

namespace lw {

PaintAhead::PaintAhead(const std::vector<const Sprite*>& wanted, const std::vector<const Sprite*>& later, int threads) {
  const auto count = static_cast<std::size_t>(std::max(threads, 1));
  std::vector<std::int64_t> load(count, 0);
  for (std::size_t i = 0; i < count; ++i) workers_.push_back(std::make_unique<Worker>(Worker::AtStop::Drop));
  for (const Sprite* sprite : wanted) {
    const auto least = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    load[least] += static_cast<std::int64_t>(sprite->width) * sprite->height;
    workers_[least]->Post([sprite] { sprite->PaintAhead(); });
  }
  if (later.empty()) return;
  workers_.push_back(std::make_unique<Worker>(Worker::AtStop::Drop, Worker::Priority::Background));
  for (const Sprite* sprite : later) workers_.back()->Post([sprite] { sprite->PaintAhead(); });
}

PaintAhead::~PaintAhead() = default;

void PaintAhead::Finish() {
  for (auto& worker : workers_) worker->Flush();
}

}  // namespace lw
