// Draws the scene's picture on the page's canvas (2D context) as the desktop's SDL renderer draws
// the window's: the same draw list and order (backends/sdl/draw_list.h), the UI on the 9:16 view
// with the world alone reaching into a wide screen's sides, and the same culling. The canvas's
// backing store has the screen's device pixels, so the picture is sharp on high-density screens.
// Sprites become canvas images once, when first drawn.
#pragma once

#include <unordered_map>

#include "backends/sdl/draw_list.h"

namespace lw {
class Scene;
struct Sprite;
}  // namespace lw

namespace lw::web {

class CanvasRenderer {
 public:
  // Draws the whole picture onto the canvas as it is sized now.
  void Draw(const Scene& scene);

 private:
  int SpriteId(const Sprite& sprite);
  void DrawWorld(int screenWidth, int screenHeight);
  // `view`: the 9:16 view in whole screen pixels, outside which no UI is drawn.
  void DrawUi(int screenWidth, int screenHeight, const Rect& view);
  void DrawImage(const sdl::UiItem& item, const Rect& screen, float canvasScale);
  void DrawLabel(const sdl::UiItem& item, const Rect& screen, float canvasScale);

  sdl::DrawList list_;
  std::unordered_map<const Sprite*, int> ids_;
};

}  // namespace lw::web
