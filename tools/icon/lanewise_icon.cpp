// Paints the game's `app_icon` sprite into a PNG with its transparency, for the desktop entry:
//   lanewise_icon OUT.png
#include <cstdio>

#include "art/art.h"
#include "platform/asset_bank.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lanewise_icon OUT.png\n");
    return 2;
  }
  lw::AssetBank bank;
  lw::art::AddAll(bank);
  const lw::Sprite* icon = bank.FindSprite("app_icon");
  if (!icon || icon->width <= 0 || icon->height <= 0) {
    std::fprintf(stderr, "lanewise_icon: the art has no app_icon sprite\n");
    return 1;
  }
  const auto& rgba = icon->Pixels();
  if (!stbi_write_png(argv[1], icon->width, icon->height, 4, rgba.data(), icon->width * 4)) {
    std::fprintf(stderr, "lanewise_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
