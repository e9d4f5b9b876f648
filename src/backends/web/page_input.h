// The page's keys and gamepads, in the game's names, for the input queue the window fills too
// (platform/input_queue.h): the same keys as the desktop's (Enter presses the screen's main
// button, P pauses a run) and the same pad buttons, so a player finds the same game in both.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/input_queue.h"
#include "platform/input_state.h"

namespace lw::web {

// The game's key for a keyboard event's `code` (where the key is on the keyboard, whatever the
// layout prints on it), if the game reads that key.
std::optional<Key> PageKeyOf(std::string_view code);

// The browser's pads in its standard layout (what SDL's game-controller layout calls them too).
// The browser reports what is held, not what went down: each sample hands the queue the buttons
// that went down since the last one. Pads without the standard layout are not read (their
// buttons could be anything).
class PageGamepads {
 public:
  void Sample(InputQueue& queue);
  // Forgets what was held (the page was hidden: a button held then is not a new press).
  void Forget() { held_.clear(); }

 private:
  struct Pad {
    int index = 0;
    unsigned pressed = 0;  // bit per PadButton
  };
  std::vector<Pad> held_;
};

}  // namespace lw::web
