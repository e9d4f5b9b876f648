// Where a label's text lands in its box: at its own size, or smaller where it does not fit the
// box (rather than spill over its neighbours), centred up and down and aligned as the label says.
#pragma once

#include "platform/ui.h"

namespace lw::sdl {

// `textWidth` by `textHeight` pixels of text in `box`; screen pixels, y down.
Rect TextBox(int textWidth, int textHeight, const Rect& box, TextAlign align);

}  // namespace lw::sdl
