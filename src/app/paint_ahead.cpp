/*
 * Spreads sprite painting over at least one worker by pixel area, each sprite going to the worker
 * given the fewest pixels so far.
 */
#include "app/paint_ahead.h"

#include <algorithm>
#include <cstdint>

namespace lw {

PaintAhead::PaintAhead(const std::vector<const Sprite*>& sprites, int threads)
    : load_(static_cast<std::size_t>(std::max(threads, 1)), 0) {
  for (std::size_t i = 0; i < load_.size(); ++i) workers_.push_back(std::make_unique<Worker>(Worker::AtStop::Drop));
  Add(sprites);
}

PaintAhead::~PaintAhead() = default;

void PaintAhead::Add(const std::vector<const Sprite*>& sprites) {
  for (const Sprite* sprite : sprites) {
    // min_element takes the first of equals: with loads 300, 100, 100 the sprite goes to worker 1.
    const auto least = static_cast<std::size_t>(std::min_element(load_.begin(), load_.end()) - load_.begin());
    load_[least] += static_cast<std::int64_t>(sprite->width) * sprite->height;
    workers_[least]->Post([sprite] { sprite->PaintAhead(); });
  }
}

void PaintAhead::Finish() {
  for (auto& worker : workers_) worker->Flush();
}

}  // namespace lw
