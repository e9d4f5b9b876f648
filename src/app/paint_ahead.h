// Sprites painted on worker threads before they are first drawn, so that a window's first
// picture waits for its slowest sprite rather than for all of them in a row. Painting is
// deterministic and touches nothing but the sprite, so the pixels are those the drawing would
// have painted itself; a sprite the drawing reaches first is painted there, and never twice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sprite.h"
#include "platform/worker.h"

namespace lw {

class PaintAhead {
 public:
  // Starts at once. The sprites are non-owning and must outlive this object; each goes to the
  // thread with the least to paint so far, so the largest should come first.
  PaintAhead(const std::vector<const Sprite*>& sprites, int threads);
  // Waits for the sprites being painted; those not begun are left to be painted when drawn.
  ~PaintAhead();
  PaintAhead(const PaintAhead&) = delete;
  PaintAhead& operator=(const PaintAhead&) = delete;

  // More to paint on the same threads, after what they were given so far: what a later screen
  // shows, handed over once the first picture is up so that it takes no CPU that picture wants.
  void Add(const std::vector<const Sprite*>& sprites);
  // Waits until every sprite is painted (for measurements and tests).
  void Finish();

 private:
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::int64_t> load_;  // pixels given to each worker so far
};

}  // namespace lw
