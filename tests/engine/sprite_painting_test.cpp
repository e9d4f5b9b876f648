// When a sprite's pixels are painted: once however many threads ask, again after a release, and
// to the same bytes each time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/sprite.h"

namespace lw {
namespace {

// A sprite whose painter counts its runs and, while `hold` is set, waits inside the painting, so
// that a test can ask for the pixels while another thread is painting them.
struct CountedSprite {
  std::atomic<int> runs{0};
  std::atomic<bool> hold{false};
  std::atomic<bool> inside{false};
  Sprite sprite;

  CountedSprite() {
    sprite.name = "counted";
    sprite.width = 3;
    sprite.height = 2;
    sprite.paint = [this](std::vector<std::uint8_t>& px) {
      inside = true;
      while (hold) std::this_thread::yield();
      ++runs;
      for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 + 1);
    };
  }
};

std::vector<std::uint8_t> Expected() {
  std::vector<std::uint8_t> px(3 * 2 * 4);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return px;
}

TEST(SpritePainting, PaintsOncePerUseAndAgainAfterARelease) {
  struct Case {
    const char* what;
    void (*steps)(const Sprite&);
    int runs;
    bool painted;  // whether the pixels are there after the steps
  };
  const Case cases[] = {
      {"asked twice",
       [](const Sprite& s) {
         s.Pixels();
         s.Pixels();
       },
       1, true},
      {"painted ahead, then asked",
       [](const Sprite& s) {
         s.PaintAhead();
         s.Pixels();
       },
       1, true},
      {"asked, released, asked again",
       [](const Sprite& s) {
         s.Pixels();
         s.ReleasePixels();
         s.Pixels();
       },
       2, true},
      // A sprite already uploaded and let go is not painted again only because it was listed ahead.
      {"asked, released, painted ahead",
       [](const Sprite& s) {
         s.Pixels();
         s.ReleasePixels();
         s.PaintAhead();
       },
       1, false},
      {"released before any use",
       [](const Sprite& s) {
         s.ReleasePixels();
         s.Pixels();
       },
       1, true},
  };
  for (const Case& c : cases) {
    CountedSprite counted;
    c.steps(counted.sprite);
    EXPECT_EQ(counted.sprite.Painted(), c.painted) << c.what;
    EXPECT_EQ(counted.runs, c.runs) << c.what;
    EXPECT_EQ(counted.sprite.Pixels(), Expected()) << c.what;
  }
}

TEST(SpritePainting, AskingWhileAnotherThreadPaintsWaitsForItsPixels) {
  CountedSprite counted;
  counted.hold = true;
  std::thread ahead([&] { counted.sprite.PaintAhead(); });
  while (!counted.inside) std::this_thread::yield();
  // Asking whether it is painted yet answers at once, and no.
  EXPECT_FALSE(counted.sprite.Painted());
  std::atomic<bool> got{false};
  std::vector<std::uint8_t> seen;
  std::thread drawer([&] {
    seen = counted.sprite.Pixels();
    got = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(got) << "the pixels were handed out before they were painted";
  counted.hold = false;
  drawer.join();
  ahead.join();
  EXPECT_EQ(counted.runs, 1);
  EXPECT_EQ(seen, Expected());
  EXPECT_TRUE(counted.sprite.Painted());
}

TEST(SpritePainting, ACopyPaintsOnItsOwn) {
  CountedSprite counted;
  counted.sprite.Pixels();
  const Sprite copy = counted.sprite;
  copy.ReleasePixels();
  EXPECT_EQ(counted.sprite.Pixels(), Expected());
  EXPECT_EQ(copy.Pixels(), Expected());
  EXPECT_EQ(counted.runs, 2) << "the copy painted once after its release; the original kept its pixels";
}

}  // namespace
}  // namespace lw
