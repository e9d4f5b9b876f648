// A picture the game can draw. Sprites are made by the project's own code (art/), registered in
// the AssetBank under a stable name, and painted only when something first asks for their pixels,
// so a headless run that never draws never pays for them.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lw {

struct Sprite {
  std::string name;
  int width = 0;   // pixels
  int height = 0;  // pixels
  // World units are pixels / pixelsPerUnit; a sprite renderer may stretch the sprite to another size.
  float pixelsPerUnit = 100.f;
  // Nine-slice border in pixels: corners of this size keep their size when a UI image stretches
  // the sprite. 0 stretches the whole picture.
  int border = 0;
  // Fills `rgba` (already sized width * height * 4) with straight-alpha RGBA8, rows top to bottom.
  std::function<void(std::vector<std::uint8_t>& rgba)> paint;

  // The texture a drawing backend made of it (or its cache's record of it), tagged with that cache, so finding it
  // costs a comparison instead of a look-up each picture. Main thread only; the cache owns it.
  mutable std::uint64_t textureOwner = 0;
  mutable void* texture = nullptr;

  // Paints on first use (again after ReleasePixels). Any thread: a sprite that another thread is
  // painting is waited for, not painted twice. The pixels stay until ReleasePixels, which only the
  // thread that draws may call.
  const std::vector<std::uint8_t>& Pixels() const {
    const std::lock_guard hold(painting_.mutex);
    PaintIfEmpty();
    return pixels_;
  }
  // Paints now, on any thread, what a first Pixels() would otherwise paint when it is needed; a
  // sprite that was painted before (and perhaps released since) is left alone.
  void PaintAhead() const {
    const std::lock_guard hold(painting_.mutex);
    if (!everPainted_) PaintIfEmpty();
  }
  // Whether the pixels are there now; never waits for a thread that is painting them.
  bool Painted() const {
    const std::unique_lock hold(painting_.mutex, std::try_to_lock);
    return hold.owns_lock() && !pixels_.empty();
  }
  // Drops the pixels once a drawing backend holds its own copy; the next Pixels() paints them
  // again, to the same bytes, since painting is deterministic.
  void ReleasePixels() const {
    const std::lock_guard hold(painting_.mutex);
    std::vector<std::uint8_t>().swap(pixels_);
  }

 private:
  // A mutex that copies of the sprite do not share: each copy paints on its own.
  struct PaintingLock {
    PaintingLock() = default;
    PaintingLock(const PaintingLock&) {}
    PaintingLock& operator=(const PaintingLock&) { return *this; }
    std::mutex mutex;
  };
  void PaintIfEmpty() const {
    if (pixels_.empty() && width > 0 && height > 0) {
      pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
      if (paint) paint(pixels_);
      everPainted_ = true;
    }
  }

  mutable PaintingLock painting_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool everPainted_ = false;
};

}  // namespace lw
