// Cuts a sprite into nine pieces so that a stretched UI image keeps its corners: corners keep
// their size, edges stretch one way, the middle both ways.
#pragma once

#include <array>

#include "platform/ui.h"

namespace lw::sdl {

struct SlicePiece {
  Rect source;       // sprite pixels, y down
  Rect destination;  // screen pixels, y down
};

// `border` is in sprite pixels; `cornerScale` turns sprite pixels into screen pixels. Corners
// shrink together when the destination is too small for two of them. Pieces of zero size come
// back empty (w or h 0) and are not drawn. Destinations lie on whole screen pixels, so the pieces
// tile the box with neither gap nor overlap.
std::array<SlicePiece, 9> NineSlice(int spriteWidth, int spriteHeight, int border, const Rect& destination,
                                    float cornerScale);

}  // namespace lw::sdl
