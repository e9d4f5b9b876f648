// Sprites painted ahead on several threads at once come out byte for byte as painted one by one
// on the drawing thread: what the window's first picture shows does not depend on who painted it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/paint_ahead.h"
#include "art/art.h"
#include "platform/asset_bank.h"

namespace lw {
namespace {

TEST(PaintAhead, ThreadsPaintTheSameBytesAsTheDrawingThread) {
  // The largest of the first screens (a road, its scenery) beside cars, icons and a nine-slice.
  const std::vector<std::string> names = {"track/2", "scenery/3",     "scenery/3/beyond", "car/5/2",
                                          "car/1/1", "icon/settings", "ui/button",        "startline"};
  AssetBank bank;
  art::AddAll(bank);
  const std::thread::id drawing = std::this_thread::get_id();
  std::atomic<int> paintedHere{0};
  std::atomic<int> paintedAhead{0};
  // Copies of the game's sprites that count where they were painted.
  std::vector<Sprite> counted;
  counted.reserve(names.size());
  for (const std::string& name : names) {
    const Sprite* original = bank.FindSprite(name);
    ASSERT_NE(original, nullptr) << name;
    Sprite copy = *original;
    copy.paint = [&, paint = original->paint](std::vector<std::uint8_t>& px) {
      ++(std::this_thread::get_id() == drawing ? paintedHere : paintedAhead);
      paint(px);
    };
    counted.push_back(std::move(copy));
  }
  // The first half given at once, the rest added later, as the window does once its first
  // picture is up.
  std::vector<const Sprite*> first, later;
  for (const Sprite& sprite : counted) (first.size() < names.size() / 2 ? first : later).push_back(&sprite);

  PaintAhead painting(first, 3);
  painting.Add(later);
  painting.Finish();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::vector<std::uint8_t>& byThreads = counted[i].Pixels();
    const std::vector<std::uint8_t>& byItself = bank.FindSprite(names[i])->Pixels();
    ASSERT_FALSE(byThreads.empty()) << names[i];
    EXPECT_TRUE(byThreads == byItself) << names[i] << " differs when painted ahead";
  }
  EXPECT_EQ(paintedAhead, static_cast<int>(names.size()));
  EXPECT_EQ(paintedHere, 0) << "a sprite painted ahead was painted again when asked for";
}

}  // namespace
}  // namespace lw
