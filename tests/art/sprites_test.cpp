/*
 * Checks the painted sprites: their presence and frame, how well cars and road objects can be told
 * apart, how tracks and scenery join their surroundings, and whether icons can be tinted. The
 * tests read RGBA bytes from the shared Bank(), row by row and four to a pixel. The comparisons
 * boil two pictures down to one number, such as a mean difference, a share of differing edges or
 * an overlap, and hold it against a threshold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/art_bank.h"
#include "platform/asset_bank.h"

namespace lw::art {
namespace {

// Throws on an unknown name, which GoogleTest reports as a failure of the running test, so callers
// use the reference without a null check.
const Sprite& SpriteNamed(const std::string& name) {
  const Sprite* s = Bank().FindSprite(name);
  if (!s) throw std::runtime_error("missing sprite " + name);
  return *s;
}

struct Expected {
  std::string name;
  int width;
  int height;
  float pixelsPerUnit;
  int border;
};

// Sizes, scales and borders are written out here, so changing one in the art fails the test until
// this list follows. Packs, models and tracks come from the art's own counts, so raising a count
// demands the new sprites at once.
std::vector<Expected> ExpectedSprites() {
  std::vector<Expected> all;
  const auto n = [](int i) { return std::to_string(i); };
  for (int p = 1; p <= kPackCount; ++p)
    for (int m = 1; m <= kModelCount; ++m) all.push_back({"car/" + n(p) + "/" + n(m), 96, 180, 60.f, 0});
  for (int t = 1; t <= kTrackCount; ++t) {
    all.push_back({"track/" + n(t), 540, 960, 40.f, 0});
    // At 40 pixels per unit a scenery tile is 18.5 units high and a track 24, while both are 13.5
    // wide.
    all.push_back({"scenery/" + n(t), 540, 740, 40.f, 0});
    for (const char* type : {"LET_GO", "COINS", "HOLDER"})
      all.push_back({"obstacle/" + n(t) + "/" + type, 96, 96, 64.f, 0});
    all.push_back({"divider/" + n(t), 12, 64, 40.f, 0});
  }
  all.push_back({"startline", 432, 32, 40.f, 0});
  for (const char* fx : {"spark", "smoke", "flame", "coin_bit", "drop", "ring"})
    all.push_back({std::string("fx/") + fx, 32, 32, 64.f, 0});
  all.push_back({"ui/button", 96, 96, 100.f, 30});
  all.push_back({"ui/panel", 128, 128, 100.f, 40});
  // The border is half the height, 24 of 48, so the top and bottom borders meet and only the width
  // keeps a middle part.
  all.push_back({"ui/pill", 96, 48, 100.f, 24});
  all.push_back({"ui/circle", 128, 128, 100.f, 0});
  all.push_back({"ui/backdrop", 8, 8, 100.f, 0});
  all.push_back({"ui/glow", 128, 128, 100.f, 0});
  for (const char* icon :
       {"sound_on", "sound_off", "cross",  "play",   "restart",     "home",  "back",  "settings", "stats", "garage",
        "tracks",   "share",     "camera", "trophy", "leaderboard", "star",  "coin",  "close",    "help",  "lock",
        "check",    "review",    "heart",  "person", "globe",       "store", "video", "tap"})
    all.push_back({std::string("icon/") + icon, 128, 128, 100.f, 0});
  all.push_back({"app_icon", 256, 256, 100.f, 0});
  return all;
}

// The fourth byte of a pixel is its alpha: in a sprite 96 wide, x 2 and y 1 give (96 + 2) * 4 + 3
// = 395. The position is not checked, so callers stay within the sprite's size.
std::uint8_t Alpha(const Sprite& s, int x, int y) {
  return s
      .Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4 +
                3];
}

// Mean absolute difference of two same-sized pictures, channel values 0..255.
double MeanDifference(const Sprite& a, const Sprite& b) {
  // Alpha is averaged in with the colours, and areas that are equal in both pictures pull the
  // result down. Only the length of the first buffer is walked, so the second must be at least as
  // long.
  const auto& pa = a.Pixels();
  const auto& pb = b.Pixels();
  double sum = 0;
  for (std::size_t i = 0; i < pa.size(); ++i) sum += std::abs(static_cast<int>(pa[i]) - static_cast<int>(pb[i]));
  return sum / static_cast<double>(pa.size());
}

// Where the picture has edges: a colour-blind signature of its shapes and patterns.
std::vector<bool> Edges(const Sprite& s) {
  const auto& px = s.Pixels();
  const auto luma = [&](int x, int y) {
    const std::uint8_t* p =
        &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4];
    // The weights add up to 1, so brightness stays within 0 to 255. Multiplying by alpha makes a
    // transparent pixel count as black, so a light shape's outline against nothing is an edge too.
    return (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * p[3] / 255.0;
  };
  // Each pixel is compared with its right and lower neighbours, so the last row and column stay
  // false. The two steps are added: 15 to the right and 10 downwards make 25, just over the limit
  // of 24.
  std::vector<bool> edges(static_cast<std::size_t>(s.width * s.height), false);
  for (int y = 0; y + 1 < s.height; ++y)
    for (int x = 0; x + 1 < s.width; ++x)
      edges[static_cast<std::size_t>(y * s.width + x)] = std::abs(luma(x + 1, y) - luma(x, y)) +
                                                             std::abs(luma(x, y + 1) - luma(x, y)) >
                                                         24.0;
  return edges;
}

// Counts edges found in only one of the two pictures, as a share of all pixels and not of the
// edges. Both vectors must have the same length.
double ShareDiffering(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  return static_cast<double>(differ) / static_cast<double>(a.size());
}

TEST(Sprites, EveryNamedSpriteExistsWithItsFrameAndIsNotBlank) {
  for (const Expected& e : ExpectedSprites()) {
    SCOPED_TRACE(e.name);
    const Sprite* s = Bank().FindSprite(e.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, e.width);
    EXPECT_EQ(s->height, e.height);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, e.pixelsPerUnit);
    EXPECT_EQ(s->border, e.border);
    // Fatal, unlike the frame checks above, because the loop below would read past the end of a
    // buffer that is too short.
    ASSERT_EQ(s->Pixels().size(), static_cast<std::size_t>(e.width * e.height * 4));
    int visible = 0;
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) visible += Alpha(*s, x, y) > 0;
    // More than a twentieth of the pixels must have some alpha: for a car that is over 17280 / 20
    // = 864.
    EXPECT_GT(visible, e.width * e.height / 20);
  }
}

TEST(Sprites, PacksDifferInShapeOrPatternAndModelsInColour) {
  std::vector<std::vector<bool>> packEdges;
  // Model 1 stands for its whole pack, and its edges are worked out once here because each pack is
  // compared with all the others.
  for (int p = 1; p <= kPackCount; ++p) packEdges.push_back(Edges(SpriteNamed("car/" + std::to_string(p) + "/1")));
  for (int p = 0; p < kPackCount; ++p)
    for (int q = p + 1; q < kPackCount; ++q) {
      SCOPED_TRACE("packs " + std::to_string(p + 1) + " and " + std::to_string(q + 1));
      // Of a car's 17280 pixels, 2% is 345.6, so at least 346 must be an edge in one pack and not
      // in the other.
      EXPECT_GT(ShareDiffering(packEdges[static_cast<std::size_t>(p)], packEdges[static_cast<std::size_t>(q)]), 0.02);
    }
  for (int p = 1; p <= kPackCount; ++p)
    for (int m = 1; m <= kModelCount; ++m)
      for (int k = m + 1; k <= kModelCount; ++k) {
        const std::string prefix = "car/" + std::to_string(p) + "/";
        SCOPED_TRACE(prefix + std::to_string(m) + " vs " + std::to_string(k));
        // Every pair of models within a pack must differ by more than 4 of 255, averaged over all
        // bytes, transparent surroundings included.
        EXPECT_GT(MeanDifference(SpriteNamed(prefix + std::to_string(m)), SpriteNamed(prefix + std::to_string(k))),
                  4.0);
      }
}

TEST(Sprites, RoadObjectsOfATrackDifferInOutlineNotOnlyColour) {
  for (int t = 1; t <= kTrackCount; ++t) {
    const std::string prefix = "obstacle/" + std::to_string(t) + "/";
    // Reduces a sprite to its solid outline: pixels with alpha below 160, such as faint soft
    // edges, are left out, and colour plays no part.
    const auto mask = [](const Sprite& s) {
      std::vector<bool> m;
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) m.push_back(Alpha(s, x, y) >= 160);
      return m;
    };
    const std::vector<bool> masks[3] = {mask(SpriteNamed(prefix + "LET_GO")), mask(SpriteNamed(prefix + "COINS")),
                                        mask(SpriteNamed(prefix + "HOLDER"))};
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) {
        std::size_t both = 0, either = 0;
        for (std::size_t k = 0; k < masks[i].size(); ++k) {
          both += masks[i][k] && masks[j][k];
          either += masks[i][k] || masks[j][k];
        }
        SCOPED_TRACE(prefix + " kinds " + std::to_string(i) + " and " + std::to_string(j));
        // Shared area divided by combined area, where 1 means identical outlines. Masks of 4000
        // and 5000 pixels that share 3900 combine to 5100 and give 0.76, which passes.
        EXPECT_LT(static_cast<double>(both) / static_cast<double>(either), 0.85);
      }
  }
}

TEST(Sprites, TrackSidesMeltIntoTheCameraColour) {
  for (int t = 1; t <= kTrackCount; ++t) {
    const Sprite& track = SpriteNamed("track/" + std::to_string(t));
    // Tracks are numbered from 1 in sprite names, but the colour table starts at 0.
    const TrackColour& c = kTrackColours[static_cast<std::size_t>(t - 1)];
    // Looks at the outermost column on each side, at the middle row only.
    for (const int x : {0, track.width - 1}) {
      const std::uint8_t* p =
          &track.Pixels()[(static_cast<std::size_t>(track.height / 2) * static_cast<std::size_t>(track.width) +
                           static_cast<std::size_t>(x)) *
                          4];
      SCOPED_TRACE("track " + std::to_string(t) + " column " + std::to_string(x));
      EXPECT_NEAR(p[0], c.r, 3);
      EXPECT_NEAR(p[1], c.g, 3);
      EXPECT_NEAR(p[2], c.b, 3);
      // Alpha has no tolerance, unlike the colours: a translucent edge would let whatever lies
      // behind it show through.
      EXPECT_EQ(p[3], 255);
    }
  }
}

TEST(Sprites, SceneryLeavesTheRoadClearAndTilesVertically) {
  for (int t = 1; t <= kTrackCount; ++t) {
    // World x 0 is column 270 of the 540, so the road's left edge is 270 - 5.4 * 40 = 54. The scan
    // keeps two pixels inside the road on both sides and samples every seventh row and fifth
    // column.
    const Sprite& tile = SpriteNamed("scenery/" + std::to_string(t));
    SCOPED_TRACE(tile.name);
    // The road spans world x -5.4..5.4, pixels 54..486 at 40 per unit.
    for (int y = 0; y < tile.height; y += 7)
      for (int x = 56; x < 484; x += 5) ASSERT_EQ(Alpha(tile, x, y), 0) << x << "," << y;
    // The last row must lead into the first as smoothly as neighbouring rows lead into each other.
    const auto rowStep = [&](int a, int b) {
      // The mean change in alpha from one row to another, taken column by column; colour is not
      // compared.
      double sum = 0;
      for (int x = 0; x < tile.width; ++x) sum += std::abs(Alpha(tile, x, a) - Alpha(tile, x, b));
      return sum / tile.width;
    };
    double typical = 0;
    // Keeps the largest step between neighbouring rows, not an average, so the seam may be as
    // rough as the roughest place inside the tile.
    for (int y = 0; y + 1 < tile.height; ++y) typical = std::max(typical, rowStep(y, y + 1));
    EXPECT_LE(rowStep(tile.height - 1, 0), typical + 1.0);
  }
}

TEST(Sprites, IconsAreWhiteForTintingExceptTheGoldCoin) {
  for (const auto& [name, sprite] : Bank().sprites()) {
    // Goes through the bank and not through the list above, so a newly added icon is checked
    // without being named here. Searching backwards from position 0 can match only at the start,
    // which makes this a prefix test.
    if (name.rfind("icon/", 0) != 0) continue;
    const auto& px = sprite->Pixels();
    double r = 0, b = 0, weight = 0;
    bool allWhite = true;
    for (std::size_t i = 0; i < px.size(); i += 4) {
      // The colour of a fully transparent pixel is never seen, so it may be anything.
      if (px[i + 3] == 0) continue;
      allWhite = allWhite && px[i] >= 250 && px[i + 1] >= 250 && px[i + 2] >= 250;
      // Weighted by alpha so that faint pixels count for less: red 200 at alpha 255 and red 100 at
      // alpha 51 average to about 183, not 150.
      r += px[i] * px[i + 3];
      b += px[i + 2] * px[i + 3];
      weight += px[i + 3];
    }
    SCOPED_TRACE(name);
    if (name == "icon/coin") {
      // Gold means clearly more red than blue; the coin keeps its own colour and so is exempt from
      // the white rule.
      EXPECT_GT(r / weight, b / weight + 60);
    } else {
      EXPECT_TRUE(allWhite);
    }
  }
}

}  // namespace
}  // namespace lw::art
