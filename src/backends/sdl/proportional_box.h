// Where a UI image that keeps its sprite's proportions lands in its box: as large as fits, centred.
// Free of SDL, so that the window and the page place such images alike.
#pragma once

#include "platform/ui.h"

namespace lw::sdl {

// The box itself when the sprite has no size (nothing to keep); otherwise the largest rectangle of
// the sprite's proportions inside `box`, centred in it. Screen pixels, y down.
Rect ProportionalBox(int spriteWidth, int spriteHeight, const Rect& box);

}  // namespace lw::sdl
