// Paints the game's `app_icon` sprite into a PNG with its transparency, for the desktop entry and
// the page:
//   lanewise_icon OUT.png [SIDE]
// SIDE (default: the sprite's own 256) is the width and height of the picture written. A smaller
// icon is resampled from the painted one with stb's filter, which weighs colour by alpha and works
// in linear light, so that edges and the thin lane marks stay clean at 48 pixels.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "art/art.h"
#include "platform/asset_bank.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: lanewise_icon OUT.png [SIDE]\n");
    return 2;
  }
  lw::AssetBank bank;
  lw::art::AddAll(bank);
  const lw::Sprite* icon = bank.FindSprite("app_icon");
  if (!icon || icon->width <= 0 || icon->height <= 0) {
    std::fprintf(stderr, "lanewise_icon: the art has no app_icon sprite\n");
    return 1;
  }
  const auto& painted = icon->Pixels();
  int side = icon->width;
  if (argc == 3) {
    char* end = nullptr;
    const long asked = std::strtol(argv[2], &end, 10);
    // Larger than painted would only blur it: the painted size is the finest there is.
    if (*end != '\0' || asked < 16 || asked > icon->width || icon->width != icon->height) {
      std::fprintf(stderr, "lanewise_icon: SIDE must be a number from 16 to %d\n", icon->width);
      return 2;
    }
    side = static_cast<int>(asked);
  }
  std::vector<unsigned char> rgba(painted.begin(), painted.end());
  int width = icon->width;
  int height = icon->height;
  if (side != icon->width) {
    std::vector<unsigned char> smaller(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    if (!stbir_resize_uint8_srgb(rgba.data(), width, height, 0, smaller.data(), side, side, 0, 4, 3, 0)) {
      std::fprintf(stderr, "lanewise_icon: cannot resample the icon to %d pixels\n", side);
      return 1;
    }
    rgba = std::move(smaller);
    width = height = side;
  }
  if (!stbi_write_png(argv[1], width, height, 4, rgba.data(), width * 4)) {
    std::fprintf(stderr, "lanewise_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
