// The software renderer's shortcuts (renderer.h) draw the game's own pictures to the very same
// pixels as the plain calls, through a menu, a run and its pause, on a tall, a narrow and a wide
// screen, but for the particles, which they turn with a filtering of their own: those may differ
// by up to kParticleBound in a channel, in at most 1% of the pixels. A picture that takes them
// leaves SDL nothing to allocate.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/renderer.h"
#include "backends/sdl/ttf_library.h"
#include "game_run.h"
#include "sdl_fixture.h"
#include "support/scenario.h"
#include "support/sdl_allocations.h"

namespace lw::testing {
namespace {

// A software renderer on a surface of its own.
class SurfaceDrawing {
 public:
  SurfaceDrawing(int width, int height, sdl::SoftwareShortcuts shortcuts) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (sdl_) renderer = std::make_unique<sdl::Renderer>(sdl_, sdl::FontFile(), shortcuts);
  }
  ~SurfaceDrawing() {
    renderer.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SurfaceDrawing(const SurfaceDrawing&) = delete;
  SurfaceDrawing& operator=(const SurfaceDrawing&) = delete;

  void Draw(const Scene& scene) {
    renderer->Draw(scene);
    SDL_RenderFlush(sdl_);
  }
  // The first pixel (x, y) whose colour differs from `other`'s, or {-1, -1}.
  std::pair<int, int> FirstDifference(const SurfaceDrawing& other) const {
    for (int y = 0; y < surface_->h; ++y) {
      const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                             y * surface_->pitch);
      const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(other.surface_->pixels) +
                                                             y * other.surface_->pitch);
      // The colour's three bytes: the fourth is no part of the picture.
      for (int x = 0; x < surface_->w; ++x)
        if ((a[x] ^ b[x]) & 0x00ffffffu) return {x, y};
    }
    return {-1, -1};
  }

  // How far the colours lie from `other`'s: the most any channel differs, and in how many pixels.
  struct Difference {
    int most = 0;
    int pixels = 0;
  };
  Difference DifferenceFrom(const SurfaceDrawing& other) const {
    Difference d;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* a = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
      const auto* b = static_cast<const std::uint8_t*>(other.surface_->pixels) + y * other.surface_->pitch;
      for (int x = 0; x < surface_->w; ++x) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[x * 4 + c] - b[x * 4 + c]));
        d.most = std::max(d.most, most);
        d.pixels += most > 0 ? 1 : 0;
      }
    }
    return d;
  }

  std::unique_ptr<sdl::Renderer> renderer;

 private:
  sdl::TtfLibrary ttf_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

struct Screen {
  int width, height;
};

// The most a channel of a turned particle may differ from SDL's turning (the exhaust's faint puffs
// came within 82 on these screens).
constexpr int kParticleBound = 96;

TEST(SoftwareShortcuts, DrawTheGamesPicturesToTheSamePixelsAsThePlainCalls) {
  for (const Screen screen : {Screen{540, 960}, Screen{540, 1100}, Screen{960, 540}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    Scenario s(OnScreen(screen.width, screen.height));
    s.Run(PastTheTutorial());
    s.Run("frames " + std::to_string(kMenuFrames));
    SurfaceDrawing plain(screen.width, screen.height, sdl::SoftwareShortcuts::Off);
    SurfaceDrawing quick(screen.width, screen.height, sdl::SoftwareShortcuts::On);
    ASSERT_TRUE(plain.renderer && quick.renderer);
    int pictures = 0, fromStill = 0;
    // Exact where no particle is drawn.
    auto picture = [&](const std::string& what, bool exact) {
      plain.Draw(s.session().scene());
      quick.Draw(s.session().scene());
      ++pictures;
      if (quick.renderer->stats().still > 0) ++fromStill;
      const auto d = quick.DifferenceFrom(plain);
      if (exact) {
        const auto [x, y] = quick.FirstDifference(plain);
        EXPECT_EQ(x, -1) << what << ", picture " << pictures << ": first differs at (" << x << ", " << y << ")";
      } else {
        EXPECT_LE(d.most, kParticleBound) << what << ", picture " << pictures;
        EXPECT_LE(d.pixels, screen.width * screen.height / 100) << what << ", picture " << pictures;
      }
      EXPECT_EQ(quick.renderer->stats().copies, plain.renderer->stats().copies) << what;
    };
    // The menu stands still: its layers are composed after a few pictures and copied after.
    for (int i = 0; i < 6; ++i) picture("the menu", true);
    s.Run(std::string("press ") + kPlayButton);
    // A run: the road stands, the roadside, the objects, the cars and their smoke move.
    for (int i = 0; i < 30; ++i) {
      s.Run("frames 2");
      if (i == 10) s.Run("key Left");
      picture("a run", false);
    }
    s.Run("key P");
    for (int i = 0; i < 4; ++i) {
      s.Run("frames 1");
      picture("the pause", false);
    }
    EXPECT_GE(fromStill, 20) << "the still layers were hardly used: the check checked little";
  }
}

// A sprite whose every pixel differs from its neighbours, so that any other scaling shows.
Sprite Gradient(std::string name, int w, int h, std::uint8_t alpha, int border = 0) {
  Sprite s;
  s.name = std::move(name);
  s.width = w;
  s.height = h;
  s.border = border;
  s.paint = [=](std::vector<std::uint8_t>& px) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
        p[0] = static_cast<std::uint8_t>(x * 255 / w);
        p[1] = static_cast<std::uint8_t>(y * 255 / h);
        p[2] = static_cast<std::uint8_t>((x + y) * 7);
        p[3] = static_cast<std::uint8_t>(alpha - (x + y) % 3);
      }
  };
  return s;
}

// Where a shortcut must step aside, each case alone over the same picture drawn plainly: scaled
// copies cut by the view's edge (SDL scales what is left), past the screen's edge (SDL scales them
// whole) and inside; sprites of one colour, tinted or not, opaque or half transparent.
TEST(SoftwareShortcuts, StepAsideWhereSdlWouldDrawOtherPixels) {
  struct Case {
    const char* what;
    Vec2 at;    // canvas centre of a 300 x 200 image
    bool flat;  // of one colour, or a gradient
    std::uint8_t alpha;
    Color tint;
    int border = 0;
  };
  const Color none{1.f, 1.f, 1.f, 1.f}, tint{0.3f, 0.8f, 0.5f, 0.6f};
  const Case cases[] = {
      {"scaled, inside the view", {540.f, 960.f}, false, 255, none},
      {"scaled and tinted, inside the view", {540.f, 960.f}, false, 200, tint},
      {"scaled, cut by the view's left edge", {20.f, 960.f}, false, 255, tint},
      {"scaled, cut by the view's top edge", {540.f, 1900.f}, false, 180, none},
      {"scaled, past the screen's top edge too", {540.f, 1990.f}, false, 255, tint},
      {"nine-sliced, cut by the view's right edge", {1070.f, 960.f}, false, 230, tint, 20},
      {"one colour, tinted", {540.f, 960.f}, true, 255, tint},
      {"one colour, half transparent", {540.f, 960.f}, true, 128, none},
      {"one colour, half transparent and tinted", {540.f, 960.f}, true, 128, tint},
      {"one colour, cut by the view's edge", {20.f, 960.f}, true, 255, none},
  };
  for (const Case& c : cases) {
    // A square screen: the view is 225 x 400 in its middle, the canvas at 0.21 scale.
    DrawnWorld w(400, 400);
    w.AddCamera({10, 20, 30});
    const Sprite& ground = w.assets.AddSprite(Gradient("ground", 64, 64, 255));
    w.AddSprite("ground", &ground, {0.f, 0.f, 0.f}).size = {20.f, 20.f};
    const Sprite& sprite = w.assets.AddSprite(c.flat ? SolidSprite("flat", 8, 8, {40, 160, 220}, 100.f, 0, {}, c.alpha)
                                                     : Gradient("picture", 37, 23, c.alpha, c.border));
    Image& image = w.AddUi("image", c.at.x, c.at.y, 300.f, 200.f).AddComponent<Image>();
    image.sprite = &sprite;
    image.color = c.tint;
    SurfaceDrawing plain(400, 400, sdl::SoftwareShortcuts::Off);
    SurfaceDrawing quick(400, 400, sdl::SoftwareShortcuts::On);
    for (int i = 0; i < 3; ++i) {
      plain.Draw(w.scene);
      quick.Draw(w.scene);
      const auto [x, y] = quick.FirstDifference(plain);
      EXPECT_EQ(x, -1) << c.what << ", picture " << i + 1 << ": first differs at (" << x << ", " << y << ")";
    }
  }
}

TEST(SoftwareShortcuts, LeaveSdlNothingToAllocateForAMenuOrARunPicture) {
  Scenario s(OnScreen(540, 960));
  s.Run(PastTheTutorial());
  s.Run("frames " + std::to_string(kMenuFrames));
  SurfaceDrawing quick(540, 960, sdl::SoftwareShortcuts::On);
  SurfaceDrawing plain(540, 960, sdl::SoftwareShortcuts::Off);
  ASSERT_TRUE(quick.renderer && plain.renderer);
  auto allocationsOver = [&](SurfaceDrawing& d, int pictures) {
    const std::uint64_t before = SdlAllocations::Count();
    for (int i = 0; i < pictures; ++i) {
      s.Run("frames 2");
      d.Draw(s.session().scene());
    }
    return SdlAllocations::Count() - before;
  };
  // The first pictures of a screen make its textures, its scaled copies and its still layers.
  allocationsOver(quick, 5);
  allocationsOver(plain, 5);
  EXPECT_EQ(allocationsOver(quick, 20), 0u) << "the menu";
  // What the shortcuts save: SDL allocates for every blended copy it scales.
  EXPECT_GT(allocationsOver(plain, 20), 20u * 50u) << "the menu, drawn plainly";
  s.Run(std::string("press ") + kPlayButton);
  // In a run only a picture that makes something new may allocate: a text that changed (the
  // score), a sprite drawn for the first time or at a size not drawn before, the first particles
  // turned. Not counted: the run's first picture, in which SDL maps again the copies of the
  // textures that went into the still layers last and now go onto the screen.
  allocationsOver(quick, 1);
  int making = 0;
  std::uint64_t otherwise = 0;
  for (int i = 0; i < 150; ++i) {
    auto made = [&] {
      const sdl::Renderer& r = *quick.renderer;
      return r.texts().renders() + r.scaled().made() + r.turned().made() + static_cast<int>(r.textures().size());
    };
    const int before = made();
    const std::uint64_t allocations = allocationsOver(quick, 1);
    if (made() != before)
      ++making;
    else
      otherwise += allocations;
  }
  // SDL's list of a picture's calls grows by one call at a time when a picture has more calls
  // than any before: a call or two in a run that fills up.
  EXPECT_LE(otherwise, 2u) << "a run";
  EXPECT_LT(making, 30) << "a run";
  EXPECT_GT(allocationsOver(plain, 20), 20u * 50u) << "a run, drawn plainly";
}

}  // namespace
}  // namespace lw::testing
