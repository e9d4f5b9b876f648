// Sprites painted on worker threads before they are first drawn, so that a window's first
// picture waits for its slowest sprite rather than for all of them in a row. Painting is
// deterministic and touches nothing but the sprite, so the pixels are those the drawing would
// have painted itself; a sprite the drawing reaches first is painted there, and never twice.
#pragma once

#include <memory>
#include <vector>

#include "platform/sprite.h"
#include "platform/worker.h"

namespace lw {

class PaintAhead {
 public:
  // Starts at once. The sprites are non-owning and must outlive this object. `wanted` are shared
  // among `threads` threads, each going to the one with the least to paint so far, so the largest
  // should come first. `later` are painted one after another on a thread that yields to every
  // other of the program, so that they take no CPU from the first picture or from the frames.
  PaintAhead(const std::vector<const Sprite*>& wanted, const std::vector<const Sprite*>& later, int threads);
  // Waits for the sprites being painted; those not begun are left to be painted when drawn.
  ~PaintAhead();
  PaintAhead(const PaintAhead&) = delete;
  PaintAhead& operator=(const PaintAhead&) = delete;

  // Waits until every sprite is painted (for measurements and tests).
  void Finish();

 private:
  std::vector<std::unique_ptr<Worker>> workers_;  // the last one paints `later`
};

}  // namespace lw
