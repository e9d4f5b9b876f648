// Short notes to the player over the game ("Capture saved: 12.5.png"), for what would otherwise
// happen in silence. A note shows for a few seconds and lets presses through.
//
// Threads: main thread only. Ownership: the scene's services hold a non-owning pointer; null
// means no notes are shown.
#pragma once

#include <string>

namespace lw {

class Notices {
 public:
  virtual ~Notices() = default;
  // Shows `text` now, in place of any note still on screen.
  virtual void Show(const std::string& text) = 0;
};

}  // namespace lw
