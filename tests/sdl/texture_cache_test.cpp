// A sprite lets its pixels go once a texture holds them; a renderer that needs them later (a
// headless capture at another size) paints them again and draws the very same picture.
#include <gtest/gtest.h>

#include <vector>

#include "sdl_fixture.h"

namespace lw::testing {
namespace {

std::vector<Rgb> Picture(const DrawnWorld& w) {
  std::vector<Rgb> out;
  for (int y = 0; y < w.height(); y += 3)
    for (int x = 0; x < w.width(); x += 3) out.push_back(w.Pixel(x, y));
  return out;
}

TEST(TextureCache, PaintsOnceForItsTextureAndAnotherRendererPaintsTheSameAgain) {
  int runs = 0;
  Sprite sprite = SolidSprite("framed", 60, 40, {200, 40, 90}, 20.f, 6, {10, 220, 30});
  sprite.paint = [runs = &runs, paint = sprite.paint](std::vector<std::uint8_t>& px) {
    ++*runs;
    paint(px);
  };
  DrawnWorld first(120, 160);
  first.AddCamera();
  first.AddSprite("framed", &sprite, {0.f, 0.f, 0.f});
  first.Draw();
  first.Draw();
  EXPECT_EQ(runs, 1) << "a texture that exists is drawn as it is";

  DrawnWorld second(120, 160);
  second.AddCamera();
  second.AddSprite("framed", &sprite, {0.f, 0.f, 0.f});
  second.Draw();
  EXPECT_EQ(runs, 2) << "the first texture's upload let the pixels go, so the second renderer paints anew";
  EXPECT_EQ(Picture(first), Picture(second));
  EXPECT_EQ(first.Pixel(60, 80), (Rgb{200, 40, 90})) << "the sprite is on the picture";
}

}  // namespace
}  // namespace lw::testing
