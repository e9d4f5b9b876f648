#include "art/ui_sprites.h"

#include "art/sprite_maker.h"

namespace lw::art {

namespace {

// Interface shapes are white or near-white so that an image colour can tint them; a faint darker
// lower edge gives buttons some body without fighting the tint.
void RoundedBlock(Canvas& canvas, float w, float h, float radius, float bevel) {
  const Shape block = Shape::Rect({1.f, 1.f, w - 1.f, h - 1.f}, radius);
  canvas.Fill(block, Paint::Linear({0, h - bevel - 2.f}, {0, h}, Hex(0xffffff), Hex(0xd9dde3)));
}

void Button(Canvas& canvas) { RoundedBlock(canvas, 96.f, 96.f, 24.f, 6.f); }

void Panel(Canvas& canvas) {
  const Shape panel = Shape::Rect({1.f, 1.f, 127.f, 127.f}, 32.f);
  canvas.Fill(panel, Hex(0xffffff));
  // A soft inner shadow along the rim.
  canvas.Fill(panel.Grown(-2.f).Inverted(), Hex(0xb8c0cc), {.softness = 16.f, .clip = &panel});
}

void Pill(Canvas& canvas) { RoundedBlock(canvas, 96.f, 48.f, 24.f, 4.f); }

void CircleSprite(Canvas& canvas) { canvas.Fill(Shape::Circle({64.f, 64.f}, 63.f), Hex(0xffffff)); }

void Backdrop(Canvas& canvas) { canvas.Flood(Hex(0xffffff)); }

void Glow(Canvas& canvas) {
  canvas.Fill(Shape::Circle({64.f, 64.f}, 64.f),
              Paint::Radial({64.f, 64.f}, 64.f,
                            {{0.f, Hex(0xffffff, 1.f)}, {0.35f, Hex(0xffffff, 0.55f)}, {1.f, Hex(0xffffff, 0.f)}}));
}

}  // namespace

void AddUiSprites(AssetBank& bank) {
  AddPainted(bank, {"ui/button", 96, 96, 100.f, 30}, Button);
  AddPainted(bank, {"ui/panel", 128, 128, 100.f, 40}, Panel);
  AddPainted(bank, {"ui/pill", 96, 48, 100.f, 24}, Pill);
  AddPainted(bank, {"ui/circle", 128, 128, 100.f}, CircleSprite);
  AddPainted(bank, {"ui/backdrop", 8, 8, 100.f}, Backdrop);
  AddPainted(bank, {"ui/glow", 128, 128, 100.f}, Glow);
}

}  // namespace lw::art
