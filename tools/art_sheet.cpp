// Paints every sprite of the game into one contact sheet, or writes every clip as a WAV file, so
// that the procedural art can be looked at and listened to outside the game.
//
//   art_sheet OUT.png [--only PREFIX] [--zoom N]
//   art_sheet --wav DIR
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "art/art.h"
#include "platform/asset_bank.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A name without a slash forms a group of its own: find() then returns npos and substr() keeps the
// whole name.
std::string Group(const std::string& name) { return name.substr(0, name.find('/')); }

// One sprite's place on the sheet, with x and y as its top left corner in sheet pixels, zoom
// already applied. The pointer is borrowed from the bank, which has to outlive it.
struct Placed {
  const lw::Sprite* sprite;
  int x;
  int y;
};

// Works in two passes, because the sheet's size is known only once every sprite has its place: the
// first lays out rows and times the painting, the second blends the pixels in. Returns the exit
// code for main.
int WriteSheet(const lw::AssetBank& bank, const std::string& path, const std::string& only, int zoom) {
  constexpr int kMaxWidth = 2400;
  constexpr int kGap = 6;
  std::vector<Placed> placed;
  int x = kGap;
  int y = kGap;
  int rowHeight = 0;
  int sheetWidth = 0;
  std::string lastGroup;
  std::map<std::string, double> paintMs;
  std::map<std::string, int> counts;
  for (const auto& [name, sprite] : bank.sprites()) {
    // rfind() with position 0 can match only at the start, so this is a prefix test; an empty
    // prefix lets every sprite through.
    if (name.rfind(only, 0) != 0) continue;
    const int w = sprite->width * zoom;
    const int h = sprite->height * zoom;
    const std::string group = Group(name);
    // Each group starts on a new row, which keeps the sheet readable.
    if ((x + w + kGap > kMaxWidth || group != lastGroup) && x > kGap) {
      // The x > kGap test above avoids an empty row before the first sprite, and lets one wider
      // than kMaxWidth stay on the row it starts.
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    lastGroup = group;
    placed.push_back({sprite.get(), x, y});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
    // x already includes the gap after the sprite, so the right margin is counted: a lone sprite
    // 32 wide gives 6 + 32 + 6 = 44.
    sheetWidth = std::max(sheetWidth, x);
    const auto start = Clock::now();
    // Called here just for the timing; the result is fetched again when blending.
    sprite->Pixels();
    paintMs[group] += MillisecondsSince(start);
    counts[group] += 1;
  }
  const int sheetHeight = y + rowHeight + kGap;
  if (placed.empty()) {
    std::fprintf(stderr, "no sprite starts with '%s'\n", only.c_str());
    return 1;
  }
  // Widened before multiplying so that a large sheet can't overflow int. Three bytes per pixel,
  // with no alpha.
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(sheetWidth) * static_cast<std::size_t>(sheetHeight) * 3);
  for (int py = 0; py < sheetHeight; ++py) {
    for (int px = 0; px < sheetWidth; ++px) {
      // A checkerboard behind everything shows where sprites are transparent.
      const std::uint8_t v = ((px / 8 + py / 8) % 2) ? 96 : 120;
      std::uint8_t* d =
          &sheet[(static_cast<std::size_t>(py) * static_cast<std::size_t>(sheetWidth) + static_cast<std::size_t>(px)) *
                 3];
      d[0] = d[1] = d[2] = v;
    }
  }
  for (const Placed& p : placed) {
    const auto& pixels = p.sprite->Pixels();
    for (int sy = 0; sy < p.sprite->height * zoom; ++sy) {
      for (int sx = 0; sx < p.sprite->width * zoom; ++sx) {
        // Integer division repeats each source pixel zoom times both ways: at zoom 3, sx 0 to 2
        // all read column 0.
        const std::uint8_t* s =
            &pixels[(static_cast<std::size_t>(sy / zoom) * static_cast<std::size_t>(p.sprite->width) +
                     static_cast<std::size_t>(sx / zoom)) *
                    4];
        std::uint8_t* d = &sheet[(static_cast<std::size_t>(p.y + sy) * static_cast<std::size_t>(sheetWidth) +
                                  static_cast<std::size_t>(p.x + sx)) *
                                 3];
        // Blends by the sprite's alpha over the checkerboard: 200 at alpha 128 over 96 gives (200
        // * 128 + 96 * 127) / 255 = 148.
        for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
      }
    }
  }
  for (const auto& [group, ms] : paintMs)
    std::printf("%-10s %3d sprites painted in %7.1f ms\n", group.c_str(), counts[group], ms);
  if (!stbi_write_png(path.c_str(), sheetWidth, sheetHeight, 3, sheet.data(), sheetWidth * 3)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", path.c_str(), sheetWidth, sheetHeight);
  return 0;
}

// Writes the lowest `bytes` bytes of v, least significant first: 0x0102 in two bytes goes out as
// 02 01.
void PutLittleEndian(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Writes one mono 16-bit file per clip and stops at the first that can't be opened, leaving
// earlier ones in place. The folder must exist, since ofstream doesn't create it.
int WriteWavs(const lw::AssetBank& bank, const std::string& dir) {
  for (const auto& [name, clip] : bank.clips()) {
    const auto start = Clock::now();
    const auto& samples = clip->Samples();
    const double ms = MillisecondsSince(start);
    const std::string path = dir + "/" + name + ".wav";
    std::ofstream out(path, std::ios::binary);
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(clip->sampleRate), 4);
    // Bytes per second, then bytes per frame and bits per sample; all three must agree with the
    // two-byte samples written below.
    PutLittleEndian(out, static_cast<std::uint32_t>(clip->sampleRate) * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const std::int16_t s : samples) PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    std::printf("%-8s %6.2f s synthesized in %6.1f ms -> %s\n", name.c_str(), clip->Seconds(), ms, path.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  lw::AssetBank bank;
  const auto start = Clock::now();
  lw::art::AddAll(bank);
  std::printf("registered %zu sprites and %zu clips in %.2f ms\n", bank.sprites().size(), bank.clips().size(),
              MillisecondsSince(start));
  // Has to come before the usage check, which rejects any first argument starting with "--".
  if (args.size() == 2 && args[0] == "--wav") return WriteWavs(bank, args[1]);
  if (args.empty() || args[0].rfind("--", 0) == 0) {
    std::fprintf(stderr, "usage: art_sheet OUT.png [--only PREFIX] [--zoom N]\n       art_sheet --wav DIR\n");
    return 2;
  }
  std::string only;
  int zoom = 1;
  // Options are read in pairs; the i + 1 bound keeps args[i + 1] valid when the last one has no
  // value.
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--only") only = args[i + 1];
    // At least 1, because WriteSheet divides by zoom.
    if (args[i] == "--zoom") zoom = std::max(1, std::stoi(args[i + 1]));
  }
  return WriteSheet(bank, args[0], only, zoom);
}
