#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/particle_system.h"
#include "sdl_fixture.h"

namespace lw::testing {
namespace {

// A red square of one unit that counts how often it is painted.
Sprite CountedSprite(int& painted) {
  Sprite red = SolidSprite("red", 100, 100, {220, 30, 40});
  red.paint = [&painted, paint = red.paint](std::vector<std::uint8_t>& px) {
    ++painted;
    paint(px);
  };
  return red;
}

// At 540 x 960 the 24-unit-high view fills the screen: 40 pixels a unit, the origin at (270, 480).
constexpr float kPpu = 40.f;
int Sx(float worldX) { return static_cast<int>(270.f + worldX * kPpu); }
int Sy(float worldY) { return static_cast<int>(480.f - worldY * kPpu); }

TEST(Renderer, DrawsASpriteAtItsWorldPlaceOverTheCameraColour) {
  DrawnWorld w;
  w.AddCamera({10, 20, 30});
  const Sprite& red = w.assets.AddSprite(SolidSprite("red", 100, 100, {220, 30, 40}));  // 1 x 1 unit
  w.AddSprite("box", &red, {2.f, 3.f, 0.f});
  w.Draw();
  EXPECT_EQ(w.Pixel(Sx(2.f), Sy(3.f)), (Rgb{220, 30, 40}));
  // Just outside its 1-unit square: the background.
  EXPECT_EQ(w.Pixel(Sx(2.f) + 24, Sy(3.f)), (Rgb{10, 20, 30}));
  EXPECT_EQ(w.Pixel(Sx(2.f), Sy(3.f) - 24), (Rgb{10, 20, 30}));
  EXPECT_EQ(w.Pixel(5, 5), (Rgb{10, 20, 30}));
}

TEST(Renderer, FollowsTheCamerasPositionAndSize) {
  DrawnWorld w;
  Camera& camera = w.AddCamera();
  camera.orthographicSize = 6.f;  // twice the zoom: 80 pixels a unit
  camera.gameObject().SetPosition({1.f, 1.f, -10.f});
  const Sprite& red = w.assets.AddSprite(SolidSprite("red", 100, 100, {220, 30, 40}));
  w.AddSprite("box", &red, {1.f, 1.f, 0.f});  // under the camera: the middle of the screen
  w.Draw();
  EXPECT_EQ(w.Pixel(270 + 35, 480 + 35), (Rgb{220, 30, 40}));
  EXPECT_EQ(w.Pixel(270 + 45, 480), (Rgb{10, 20, 30}));
}

// The 9:16 view keeps the play field and the UI; on a wide screen the world alone goes on into
// the sides, on a tall one the bars above and below stay black.
TEST(Renderer, AWideScreenShowsTheWorldAtTheSidesButTheUiOnlyOnTheView) {
  // A square screen: the 9:16 view is 225 x 400 in the middle, the sides beside it.
  DrawnWorld w(400, 400);
  w.AddCamera({10, 20, 30});
  const Sprite& wide = w.assets.AddSprite(SolidSprite("wide", 100, 100, {200, 200, 0}));
  // Far wider than the view, 167 pixels high (from y 117 to 283); the UI band from 150 to 250.
  w.AddSprite("band", &wide, {0.f, 0.f, 0.f}).size = {40.f, 10.f};
  const Sprite& blue = w.assets.AddSprite(SolidSprite("blue", 10, 10, {0, 0, 250}));
  w.AddUi("cover", kCanvasWidth / 2, kCanvasHeight / 2, kCanvasWidth * 3, kCanvasHeight / 4)
      .AddComponent<Image>()
      .sprite = &blue;
  w.Draw();
  EXPECT_EQ(w.Pixel(50, 10), (Rgb{10, 20, 30})) << "the camera's ground goes on at the sides";
  EXPECT_EQ(w.Pixel(350, 10), (Rgb{10, 20, 30}));
  EXPECT_EQ(w.Pixel(50, 140), (Rgb{200, 200, 0})) << "and so does the world";
  EXPECT_EQ(w.Pixel(200, 140), (Rgb{200, 200, 0}));
  EXPECT_EQ(w.Pixel(200, 200), (Rgb{0, 0, 250})) << "the UI lies over the view";
  EXPECT_EQ(w.Pixel(50, 200), (Rgb{200, 200, 0})) << "a UI element wider than the canvas stays on the view";
  EXPECT_EQ(w.Pixel(86, 200), (Rgb{200, 200, 0}));  // the view starts at x 87.5
  EXPECT_EQ(w.Pixel(89, 200), (Rgb{0, 0, 250}));
}

TEST(Renderer, ATallScreenKeepsBlackBarsAboveAndBelow) {
  DrawnWorld w(200, 600);  // the view is 200 x 355.6, from y 122 to 478
  w.AddCamera({10, 20, 30});
  const Sprite& tall = w.assets.AddSprite(SolidSprite("tall", 100, 100, {200, 200, 0}));
  w.AddSprite("band", &tall, {0.f, 0.f, 0.f}).size = {1.f, 60.f};  // far taller than the view
  w.Draw();
  EXPECT_EQ(w.Pixel(100, 20), (Rgb{0, 0, 0}));
  EXPECT_EQ(w.Pixel(100, 580), (Rgb{0, 0, 0}));
  EXPECT_EQ(w.Pixel(100, 300), (Rgb{200, 200, 0}));
  EXPECT_EQ(w.Pixel(20, 300), (Rgb{10, 20, 30}));
}

struct OrderCase {
  const char* what;
  int firstOrder;
  float firstZ;
  int secondOrder;
  float secondZ;
  bool secondOnTop;
};

class DrawingOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawingOrder, PutsTheRightSpriteOnTop) {
  const OrderCase& c = GetParam();
  DrawnWorld w;
  w.AddCamera();
  const Sprite& a = w.assets.AddSprite(SolidSprite("a", 100, 100, {255, 0, 0}));
  const Sprite& b = w.assets.AddSprite(SolidSprite("b", 100, 100, {0, 0, 255}));
  w.AddSprite("first", &a, {0.f, 0.f, c.firstZ}, c.firstOrder);
  w.AddSprite("second", &b, {0.f, 0.f, c.secondZ}, c.secondOrder);
  w.Draw();
  EXPECT_EQ(w.Pixel(Sx(0.f), Sy(0.f)), c.secondOnTop ? (Rgb{0, 0, 255}) : (Rgb{255, 0, 0})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Renderer, DrawingOrder,
                         ::testing::Values(OrderCase{"same order and z: creation order", 0, 0.f, 0, 0.f, true},
                                           OrderCase{"higher sorting order wins over creation", 1, 0.f, 0, 0.f, false},
                                           OrderCase{"sorting order wins over z", 0, -5.f, 1, 5.f, true},
                                           OrderCase{"nearer z (smaller) on top", 0, -2.f, 0, 0.f, false},
                                           OrderCase{"nearer z created later", 0, 0.f, 0, -1.f, true}));

// A picture whose sorting keys moved since the last one finds its order wrong only as it reads
// its sprites, and puts it right: each sprite is still drawn once, in the new order. Half
// transparent, a sprite drawn twice or in the old order would leave another colour.
TEST(Renderer, AKeyThatMovedBetweenPicturesDrawsEachSpriteOnceInTheNewOrder) {
  DrawnWorld w;
  w.AddCamera({0, 0, 0});
  const Sprite& white = w.assets.AddSprite(SolidSprite("white", 100, 100, {255, 255, 255}));
  SpriteRenderer& red = w.AddSprite("red", &white, {0.f, 0.f, 0.f}, 0);
  SpriteRenderer& blue = w.AddSprite("blue", &white, {0.f, 0.f, 0.f}, 1);
  red.color = {1.f, 0.f, 0.f, 0.5f};
  blue.color = {0.f, 0.f, 1.f, 0.5f};
  w.Draw();
  const Rgb blueOnTop = w.Pixel(Sx(0.f), Sy(0.f));
  blue.sortingOrder = -1;
  w.Draw();
  const Rgb redOnTop = w.Pixel(Sx(0.f), Sy(0.f));
  EXPECT_EQ(w.renderer->stats().worldItems, 2);
  EXPECT_EQ(w.renderer->stats().copies, 2);
  // Black, then half of one colour, then half of the other on top.
  EXPECT_NEAR(blueOnTop.r, 64, 2);
  EXPECT_NEAR(blueOnTop.b, 128, 2);
  EXPECT_NEAR(redOnTop.r, 128, 2);
  EXPECT_NEAR(redOnTop.b, 64, 2);
}

// What a sprite renderer draws at is worked out again only when its sprite or its size changed
// since the last picture: each change below must show in the very next picture. A unit-wide
// sprite covers a point 0.7 units from its centre only when drawn at 2 units or more.
TEST(Renderer, ASpriteOrSizeChangedBetweenPicturesDrawsAtItsNewSize) {
  DrawnWorld w;
  w.AddCamera({0, 0, 0});
  const Sprite& small = w.assets.AddSprite(SolidSprite("small", 100, 100, {255, 0, 0}));    // 1 x 1 unit
  const Sprite& big = w.assets.AddSprite(SolidSprite("big", 100, 100, {0, 0, 255}, 50.f));  // 2 x 2 units
  SpriteRenderer& r = w.AddSprite("box", &small, {0.f, 0.f, 0.f});
  struct Step {
    const char* what;
    const Sprite* sprite;
    Vec2 size;
    int copies;
    Rgb middle, aside;  // at the centre and 0.7 units to its right
  };
  const Rgb black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
  const Step steps[] = {
      {"its own size", &small, {}, 1, red, black},
      {"stretched", &small, {2.f, 2.f}, 1, red, red},
      {"its own size again", &small, {}, 1, red, black},
      {"a bigger sprite at its own size", &big, {}, 1, blue, blue},
      {"back to the small one", &small, {}, 1, red, black},
      {"no width", &small, {0.f, 2.f}, 0, black, black},
      {"minus zero, its own size", &small, {-0.f, -0.f}, 1, red, black},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    r.sprite = step.sprite;
    r.size = step.size;
    w.Draw();
    EXPECT_EQ(w.renderer->stats().copies, step.copies);
    EXPECT_EQ(w.Pixel(Sx(0.f), Sy(0.f)), step.middle);
    EXPECT_EQ(w.Pixel(Sx(0.7f), Sy(0.f)), step.aside);
  }
}

TEST(Renderer, TurnsSpritesCounterclockwise) {
  DrawnWorld w;
  w.AddCamera({0, 0, 0});
  // Two units wide, half a unit high, left half red and right half green.
  Sprite s;
  s.name = "bar";
  s.width = 200;
  s.height = 50;
  s.paint = [](std::vector<std::uint8_t>& px) {
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 200; ++x) {
        std::uint8_t* p = &px[static_cast<std::size_t>((y * 200 + x) * 4)];
        p[0] = x < 100 ? 255 : 0;
        p[1] = x < 100 ? 0 : 255;
        p[2] = 0;
        p[3] = 255;
      }
  };
  const Sprite& bar = w.assets.AddSprite(std::move(s));
  w.AddSprite("bar", &bar, {0.f, 0.f, 0.f}).gameObject().SetRotation(90.f);
  w.Draw();
  // A quarter turn counterclockwise puts the right (green) end at the top.
  EXPECT_EQ(w.Pixel(Sx(0.f), Sy(0.7f)), (Rgb{0, 255, 0}));
  EXPECT_EQ(w.Pixel(Sx(0.f), Sy(-0.7f)), (Rgb{255, 0, 0}));
  EXPECT_EQ(w.Pixel(Sx(0.7f), Sy(0.f)), (Rgb{0, 0, 0}));
}

TEST(Renderer, TintsAndBlendsSprites) {
  DrawnWorld w;
  w.AddCamera({0, 0, 200});
  const Sprite& white = w.assets.AddSprite(SolidSprite("white", 100, 100, {255, 255, 255}));
  auto& tinted = w.AddSprite("tinted", &white, {-2.f, 0.f, 0.f});
  tinted.color = {1.f, 0.5f, 0.f, 1.f};
  auto& faded = w.AddSprite("faded", &white, {2.f, 0.f, 0.f});
  faded.color = {1.f, 1.f, 1.f, 0.5f};
  w.Draw();
  EXPECT_TRUE(Near(w.Pixel(Sx(-2.f), Sy(0.f)), {255, 128, 0})) << w.Pixel(Sx(-2.f), Sy(0.f));
  EXPECT_TRUE(Near(w.Pixel(Sx(2.f), Sy(0.f)), {128, 128, 228})) << w.Pixel(Sx(2.f), Sy(0.f));
}

// One texture drawn in turn with tints that differ in colour only, in alpha only, in both, or not
// at all, within a picture and from one picture to the next: each sprite shows its own tint.
TEST(Renderer, EachDrawOfASharedTextureWearsItsOwnTint) {
  DrawnWorld w;
  w.AddCamera({0, 0, 200});
  const Sprite& white = w.assets.AddSprite(SolidSprite("white", 100, 100, {255, 255, 255}));
  auto& left = w.AddSprite("left", &white, {-2.f, 0.f, 0.f}, 0);
  auto& right = w.AddSprite("right", &white, {2.f, 0.f, 0.f}, 1);
  struct Case {
    Color left, right;
    Rgb leftPixel, rightPixel;
  };
  const Color opaqueOrange{1.f, 0.5f, 0.f, 1.f}, halfWhite{1.f, 1.f, 1.f, 0.5f}, halfOrange{1.f, 0.5f, 0.f, 0.5f};
  const Color white1{1.f, 1.f, 1.f, 1.f};
  const Case cases[] = {
      {white1, white1, {255, 255, 255}, {255, 255, 255}},
      {opaqueOrange, white1, {255, 128, 0}, {255, 255, 255}},
      {opaqueOrange, opaqueOrange, {255, 128, 0}, {255, 128, 0}},
      {opaqueOrange, halfOrange, {255, 128, 0}, {128, 64, 100}},
      {halfWhite, halfOrange, {128, 128, 228}, {128, 64, 100}},
      {halfWhite, white1, {128, 128, 228}, {255, 255, 255}},
      {white1, halfWhite, {255, 255, 255}, {128, 128, 228}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    left.color = cases[i].left;
    right.color = cases[i].right;
    w.Draw();
    EXPECT_TRUE(Near(w.Pixel(Sx(-2.f), Sy(0.f)), cases[i].leftPixel)) << i << ": " << w.Pixel(Sx(-2.f), Sy(0.f));
    EXPECT_TRUE(Near(w.Pixel(Sx(2.f), Sy(0.f)), cases[i].rightPixel)) << i << ": " << w.Pixel(Sx(2.f), Sy(0.f));
  }
}

// Each picture draws what is shown and enabled as of that picture, however it changed since the last.
TEST(Renderer, SkipsHiddenAndDisabledSpritesUntilTheyAreShownAndEnabled) {
  DrawnWorld w;
  w.AddCamera({0, 0, 0});
  const Sprite& red = w.assets.AddSprite(SolidSprite("red", 100, 100, {255, 0, 0}));
  GameObject& hidden = w.AddSprite("hidden", &red, {-2.f, 0.f, 0.f}).gameObject();
  hidden.SetActive(false);
  GameObject& parent = w.scene.CreateObject("parent");
  w.AddSprite("child", &red, {0.f, 0.f, 0.f}).gameObject().SetParent(&parent);
  parent.SetActive(false);
  SpriteRenderer& disabled = w.AddSprite("disabled", &red, {2.f, 0.f, 0.f});
  disabled.enabled = false;
  auto drawn = [&] {
    w.Draw();
    std::string out;
    for (float x : {-2.f, 0.f, 2.f}) out += w.Pixel(Sx(x), Sy(0.f)) == Rgb{255, 0, 0} ? 'R' : '.';
    return out;
  };
  EXPECT_EQ(drawn(), "...");
  hidden.SetActive(true);
  EXPECT_EQ(drawn(), "R..");
  parent.SetActive(true);
  disabled.enabled = true;
  EXPECT_EQ(drawn(), "RRR");
  hidden.SetActive(false);
  parent.SetActive(false);
  EXPECT_EQ(drawn(), "..R");
}

TEST(Renderer, DrawsParticles) {
  DrawnWorld w;
  w.AddCamera({0, 0, 0});
  GameObject& o = w.scene.CreateObject("fx");
  o.SetPosition({-3.f, 2.f, 0.f});
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.burst = 1;
  ps.speedMin = ps.speedMax = 0.f;
  ps.sizeMin = ps.sizeMax = 1.f;
  ps.lifeMin = ps.lifeMax = 10.f;
  ps.startColor = ps.endColor = {0.f, 1.f, 0.f, 1.f};
  w.scene.AwakeAll();
  ps.Play();
  w.Draw();
  EXPECT_EQ(w.Pixel(Sx(-3.f), Sy(2.f)), (Rgb{0, 255, 0}));
}

// --- the UI ---

TEST(Renderer, DrawsUiOverTheWorldInHierarchyOrder) {
  DrawnWorld w;
  w.AddCamera();
  const Sprite& red = w.assets.AddSprite(SolidSprite("red", 100, 100, {255, 0, 0}));
  w.AddSprite("world", &red, {0.f, 0.f, 0.f}).size = {40.f, 40.f};
  // Canvas 1080 x 1920 on 540 x 960: half a pixel per canvas unit.
  GameObject& panel = w.AddUi("panel", 540.f, 960.f, 400.f, 400.f);
  panel.AddComponent<Image>().color = {0.f, 0.f, 1.f, 1.f};
  GameObject& inner = w.AddUi("inner", 100.f, 100.f, 100.f, 100.f, &panel);  // from the panel's corner
  inner.AddComponent<Image>().color = {0.f, 1.f, 0.f, 1.f};
  GameObject& later = w.AddUi("later", 540.f, 960.f, 100.f, 100.f);
  later.AddComponent<Image>().color = {1.f, 1.f, 1.f, 1.f};
  w.Draw();
  EXPECT_EQ(w.Pixel(270, 480), (Rgb{255, 255, 255})) << "a later root lies on top";
  // The inner square's centre: canvas (340 + 100, 760 + 100) -> screen (220, 960 - 430).
  EXPECT_EQ(w.Pixel(220, 530), (Rgb{0, 255, 0})) << "a child lies on its parent";
  EXPECT_EQ(w.Pixel(300, 420), (Rgb{0, 0, 255}));
  EXPECT_EQ(w.Pixel(30, 30), (Rgb{255, 0, 0})) << "the world shows around the UI";
}

TEST(Renderer, KeepsNineSliceCornersWhenStretched) {
  DrawnWorld w;
  // 40 x 40 pixels, a 10-pixel red frame around white; drawn 800 x 200 canvas units (400 x 100 px).
  Sprite s = SolidSprite("frame", 40, 40, {255, 255, 255}, 100.f, 10, {255, 0, 0});
  s.border = 10;
  const Sprite& frame = w.assets.AddSprite(std::move(s));
  GameObject& o = w.AddUi("frame", 540.f, 960.f, 800.f, 200.f);
  o.AddComponent<Image>().sprite = &frame;
  w.Draw();
  // The box spans x 70..470, y 430..530 on screen; the frame is 10 canvas units = 5 pixels.
  EXPECT_EQ(w.Pixel(72, 432), (Rgb{255, 0, 0}));
  EXPECT_EQ(w.Pixel(270, 432), (Rgb{255, 0, 0})) << "top edge";
  EXPECT_EQ(w.Pixel(78, 480), (Rgb{255, 255, 255})) << "the frame stretched instead of keeping its width";
  EXPECT_EQ(w.Pixel(270, 480), (Rgb{255, 255, 255}));
}

// At a window size whose canvas scale is no round number (720 x 1280: two thirds), the pieces'
// edges fall between pixels; placed one by one, a piece could end a pixel before the next began
// and leave a line of the background across the panel.
TEST(Renderer, NineSlicePiecesMeetWithoutASeam) {
  DrawnWorld w(720, 1280);
  Sprite s = SolidSprite("panel", 40, 40, {255, 255, 255});
  s.border = 10;
  const Sprite& panel = w.assets.AddSprite(std::move(s));
  struct Box {
    float x, w, h;  // canvas units, every box centred at canvas height 960
  };
  const std::vector<Box> boxes{{110.f, 190.f, 301.f},
                               {325.f, 201.f, 377.f},
                               {541.f, 197.f, 223.f},
                               {757.f, 203.f, 419.f},
                               {968.f, 185.f, 263.f}};
  for (std::size_t i = 0; i < boxes.size(); ++i)
    w.AddUi("box" + std::to_string(i), boxes[i].x, 960.f, boxes[i].w, boxes[i].h).AddComponent<Image>().sprite = &panel;
  w.Draw();
  const float scale = 720.f / 1080.f;
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.x);
    // One pixel in from each side, so the box's own rounded outline is left out.
    const int left = static_cast<int>(std::ceil((b.x - b.w / 2.f) * scale)) + 1;
    const int right = static_cast<int>(std::floor((b.x + b.w / 2.f) * scale)) - 1;
    const int top = static_cast<int>(std::ceil(640.f - b.h / 2.f * scale)) + 1;
    const int bottom = static_cast<int>(std::floor(640.f + b.h / 2.f * scale)) - 1;
    const int midY = 640;
    const int midX = static_cast<int>(b.x * scale);
    for (int x = left; x < right; ++x) EXPECT_EQ(w.Pixel(x, midY), (Rgb{255, 255, 255})) << "seam at x " << x;
    for (int y = top; y < bottom; ++y) EXPECT_EQ(w.Pixel(midX, y), (Rgb{255, 255, 255})) << "seam at y " << y;
  }
}

// A nine-sliced image's pieces are cut again only when its box, scale or sprite changed: moved,
// resized or given another sprite, it shows in the next picture where it now is, and nowhere else.
TEST(Renderer, ANineSlicedImageMovedOrChangedBetweenPicturesDrawsWhereItNowIs) {
  DrawnWorld w;
  Sprite framed = SolidSprite("frame", 40, 40, {255, 255, 255}, 100.f, 10, {255, 0, 0});
  framed.border = 10;
  Sprite solid = SolidSprite("green", 40, 40, {0, 255, 0});
  solid.border = 10;
  const Sprite& frame = w.assets.AddSprite(std::move(framed));
  const Sprite& plain = w.assets.AddSprite(std::move(solid));
  GameObject& o = w.AddUi("panel", 540.f, 960.f, 400.f, 400.f);  // 200 x 200 px around (270, 480)
  Image& image = o.AddComponent<Image>();
  auto& rect = *o.GetComponent<RectTransform>();
  struct Probe {
    int x;  // on the screen's middle row
    Rgb colour;
  };
  struct Step {
    const char* what;
    const Sprite* sprite;
    Vec2 at, size;  // canvas units, half a pixel each
    std::vector<Probe> probes;
  };
  const Rgb white{255, 255, 255}, red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
  const Step steps[] = {
      {"first drawn", &frame, {540.f, 960.f}, {400.f, 400.f}, {{172, red}, {270, white}, {120, black}}},
      {"moved left", &frame, {300.f, 960.f}, {400.f, 400.f}, {{52, red}, {150, white}, {270, black}}},
      {"back", &frame, {540.f, 960.f}, {400.f, 400.f}, {{172, red}, {270, white}, {150, black}}},
      {"another sprite", &plain, {540.f, 960.f}, {400.f, 400.f}, {{172, green}, {270, green}}},
      {"shrunk", &frame, {540.f, 960.f}, {100.f, 100.f}, {{247, red}, {270, white}, {172, black}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    image.sprite = step.sprite;
    rect.anchoredPosition = step.at;
    rect.sizeDelta = step.size;
    w.Draw();
    for (const Probe& probe : step.probes) EXPECT_EQ(w.Pixel(probe.x, 480), probe.colour) << "at x " << probe.x;
  }
}

TEST(Renderer, KeepsTheSpritesAspectWhenAsked) {
  DrawnWorld w;
  w.AddCamera({0, 0, 0});
  const Sprite& tall = w.assets.AddSprite(SolidSprite("tall", 50, 100, {0, 255, 0}));
  GameObject& o = w.AddUi("icon", 540.f, 960.f, 400.f, 200.f);  // 200 x 100 px
  Image& image = o.AddComponent<Image>();
  image.sprite = &tall;
  image.preserveAspect = true;
  w.Draw();
  // Fitted: 50 x 100 px in the middle.
  EXPECT_EQ(w.Pixel(270, 480), (Rgb{0, 255, 0}));
  EXPECT_EQ(w.Pixel(240, 480), (Rgb{0, 0, 0})) << "stretched to the whole box";
}

TEST(Renderer, DimsAButtonThatCannotAnswer) {
  DrawnWorld w;
  GameObject& on = w.AddUi("on", 300.f, 960.f, 200.f, 200.f);
  on.AddComponent<Image>();
  on.AddComponent<Button>();
  GameObject& off = w.AddUi("off", 780.f, 960.f, 200.f, 200.f);
  off.AddComponent<Image>();
  off.AddComponent<Button>().interactable = false;
  GameObject& offChild = w.AddUi("offChild", 50.f, 50.f, 40.f, 40.f, &off);
  offChild.AddComponent<Image>();
  w.Draw();
  const Rgb bright = w.Pixel(150, 480);
  const Rgb dim = w.Pixel(390, 450);
  const Rgb dimChild = w.Pixel(355, 505);
  EXPECT_EQ(bright, (Rgb{255, 255, 255}));
  EXPECT_LT(dim.r, 200) << dim;
  EXPECT_GT(dim.r, 60) << dim;
  EXPECT_LT(dimChild.r, 200) << "what lies on the button is dimmed with it";
}

// A button lights up under the pointer and darkens while a press on it is held; dragged off, or
// unable to answer, it shows neither.
TEST(Renderer, AButtonShowsHoverAndHeldStates) {
  DrawnWorld w;
  auto button = [&](const std::string& name, float x, bool interactable) -> GameObject& {
    GameObject& o = w.AddUi(name, x, 960.f, 200.f, 200.f);
    o.AddComponent<Image>().color = {0.5f, 0.5f, 0.5f, 1.f};
    o.AddComponent<Button>().interactable = interactable;
    return o;
  };
  button("left", 300.f, true);
  button("right", 780.f, true);
  button("off", 540.f, false);
  w.scene.AwakeAll();
  // Canvas to screen at 540 x 960: half size, y from the top.
  const float leftX = 150.f, rightX = 390.f, offX = 270.f, y = 480.f;
  auto frame = [&](float x, bool down, bool held, bool up) {
    InputState in;
    in.pointerX = x;
    in.pointerY = y;
    in.pointerDown = down;
    in.pointerHeld = held;
    in.pointerUp = up;
    in.screenWidth = 540;
    in.screenHeight = 960;
    w.scene.RunFrame(in);
    w.Draw();
  };
  frame(5.f, false, false, false);
  const int plain = w.Pixel(static_cast<int>(leftX), static_cast<int>(y)).r;
  const int plainOff = w.Pixel(static_cast<int>(offX), static_cast<int>(y)).r;

  frame(leftX, false, false, false);
  EXPECT_GT(w.Pixel(static_cast<int>(leftX), static_cast<int>(y)).r, plain) << "hovered";
  EXPECT_EQ(w.Pixel(static_cast<int>(rightX), static_cast<int>(y)).r, plain) << "the other is not";

  frame(leftX, true, true, false);
  EXPECT_LT(w.Pixel(static_cast<int>(leftX), static_cast<int>(y)).r, plain) << "held";
  frame(rightX, false, true, false);
  EXPECT_EQ(w.Pixel(static_cast<int>(leftX), static_cast<int>(y)).r, plain) << "dragged off";
  EXPECT_EQ(w.Pixel(static_cast<int>(rightX), static_cast<int>(y)).r, plain) << "a press from elsewhere";
  frame(rightX, false, false, true);

  frame(offX, false, false, false);
  EXPECT_EQ(w.Pixel(static_cast<int>(offX), static_cast<int>(y)).r, plainOff) << "one that cannot answer";
}

// Pixels in the rectangle that are close to `colour`.
int CountNear(const DrawnWorld& w, int x0, int y0, int x1, int y1, Rgb colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(w.Pixel(x, y), colour, 40) ? 1 : 0;
  return n;
}

TEST(Renderer, WritesLabelsAlignedInTheirBoxes) {
  DrawnWorld w;
  // Boxes of 1000 x 100 canvas units (500 x 50 px) at three heights.
  const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
  for (int i = 0; i < 3; ++i) {
    GameObject& o = w.AddUi("label" + std::to_string(i), 540.f, 1500.f - 400.f * static_cast<float>(i), 1000.f, 100.f);
    Label& label = o.AddComponent<Label>();
    label.text = "HI";
    label.fontSize = 60.f;
    label.color = {1.f, 1.f, 0.f, 1.f};
    label.align = aligns[i];
  }
  w.Draw();
  const Rgb yellow{255, 255, 0};
  // Rows of the three boxes on screen: y 185..235, 385..435, 585..635; x 20..520.
  const int rows[] = {185, 385, 585};
  auto inThird = [&](int row, int third) {
    return CountNear(w, 20 + third * 166, rows[row], 20 + (third + 1) * 166, rows[row] + 50, yellow);
  };
  EXPECT_GT(inThird(0, 0), 50);
  EXPECT_EQ(inThird(0, 1) + inThird(0, 2), 0) << "left text";
  EXPECT_GT(inThird(1, 1), 50);
  EXPECT_EQ(inThird(1, 0) + inThird(1, 2), 0) << "centred text";
  EXPECT_GT(inThird(2, 2), 50);
  EXPECT_EQ(inThird(2, 0) + inThird(2, 1), 0) << "right text";
}

TEST(Renderer, ShrinksAWordTooWideForItsBoxRatherThanCuttingIt) {
  DrawnWorld w;
  // 200 x 100 canvas units: 100 x 50 px, far too narrow for the word at 30 px.
  Label& label = w.AddUi("word", 540.f, 960.f, 200.f, 100.f).AddComponent<Label>();
  label.text = "MOONVALE";
  label.fontSize = 60.f;
  label.color = {1.f, 1.f, 0.f, 1.f};
  w.Draw();
  int top = w.height(), bottom = -1;
  for (int y = 455; y < 505; ++y)
    if (CountNear(w, 220, y, 320, y + 1, {255, 255, 0}) > 0) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_GE(bottom, top) << "nothing written";
  EXPECT_LT(bottom - top, 30) << "the word was broken over two lines";
}

TEST(Renderer, RendersATextOnlyWhenItChanges) {
  DrawnWorld w;
  Label& label = w.AddUi("score", 540.f, 960.f, 400.f, 100.f).AddComponent<Label>();
  label.text = "0";
  w.Draw();
  w.Draw();
  EXPECT_EQ(w.renderer->texts().renders(), 1);
  label.text = "1";
  w.Draw();
  w.Draw();
  EXPECT_EQ(w.renderer->texts().renders(), 2);
  label.color = {1.f, 0.f, 0.f, 1.f};
  w.Draw();
  EXPECT_EQ(w.renderer->texts().renders(), 3);
}

// A UI box that meets the view in no pixel (the score parked above the screen) is neither looked
// up nor handed to SDL; one that reaches a pixel in is drawn. The view is 540 x 960, the canvas at half scale.
TEST(Renderer, LeavesOutUiWhollyOutsideTheView) {
  struct Case {
    const char* what;
    float x, y;  // canvas centre of a 400 x 100 box
    bool image;  // or a label
    bool drawn;
  };
  const Case cases[] = {
      {"a label just above the top edge", 540.f, 1970.f, false, false},
      {"a label one pixel into the top", 540.f, 1968.f, false, true},
      {"a label just below the bottom edge", 540.f, -50.f, false, false},
      {"a label just off the left edge", -200.f, 960.f, false, false},
      {"a label just off the right edge", 1280.f, 960.f, false, false},
      {"a label one pixel into the right side", 1278.f, 960.f, false, true},
      {"an image just above the top edge", 540.f, 1970.f, true, false},
      {"an image one pixel into the top", 540.f, 1968.f, true, true},
  };
  for (const Case& c : cases) {
    DrawnWorld w;
    GameObject& box = w.AddUi("box", c.x, c.y, 400.f, 100.f);
    if (c.image) {
      box.AddComponent<Image>().sprite = &w.assets.AddSprite(SolidSprite("red", 4, 4, {255, 0, 0}));
    } else {
      Label& label = box.AddComponent<Label>();
      label.text = "HI";
      label.fontSize = 60.f;
    }
    w.Draw();
    EXPECT_EQ(w.renderer->stats().copies, c.drawn ? 1 : 0) << c.what;
    if (!c.image) {
      EXPECT_EQ(w.renderer->texts().renders(), c.drawn ? 1 : 0) << c.what;
    }
  }
}

TEST(Renderer, LetsGoOfTextsNoLongerDrawn) {
  DrawnWorld w;
  Label& label = w.AddUi("score", 540.f, 960.f, 400.f, 100.f).AddComponent<Label>();
  for (int i = 0; i < 400; ++i) {
    label.text = std::to_string(i);
    w.Draw();
  }
  EXPECT_LT(w.renderer->texts().size(), 200u);
}

// A sprite that meets the screen in no pixel is neither drawn nor painted (the land beyond the road
// lies just off the sides of a screen as wide as the road); one that reaches a pixel in is drawn.
TEST(Renderer, PaintsNothingForASpriteBesideTheScreen) {
  struct Case {
    const char* what;
    Vec3 at;     // of a 1-unit square, 40 pixels
    bool drawn;  // and then seen at `pixel`
    int px, py;
  };
  const Case cases[] = {
      {"its right edge on the screen's left edge", {-7.25f, 0.f, 0.f}, false, 0, 0},
      {"its left edge on the screen's right edge", {7.25f, 0.f, 0.f}, false, 0, 0},
      {"its bottom edge on the screen's top edge", {0.f, 12.5f, 0.f}, false, 0, 0},
      {"its top edge on the screen's bottom edge", {0.f, -12.5f, 0.f}, false, 0, 0},
      {"one pixel into the left side", {-7.225f, 0.f, 0.f}, true, 0, 480},
      {"one pixel into the right side", {7.225f, 0.f, 0.f}, true, 539, 480},
      {"one pixel into the top", {0.f, 12.475f, 0.f}, true, 270, 0},
      {"one pixel into the bottom", {0.f, -12.475f, 0.f}, true, 270, 959},
  };
  for (const Case& c : cases) {
    DrawnWorld w;
    w.AddCamera({10, 20, 30});
    int painted = 0;
    Sprite red = CountedSprite(painted);
    w.AddSprite("box", &w.assets.AddSprite(std::move(red)), c.at);
    w.Draw();
    EXPECT_EQ(painted, c.drawn ? 1 : 0) << c.what;
    EXPECT_EQ(w.renderer->stats().copies, c.drawn ? 1 : 0) << c.what;
    if (c.drawn) {
      EXPECT_EQ(w.Pixel(c.px, c.py), (Rgb{220, 30, 40})) << c.what;
    }
  }
}

// Between pictures, a later screen's sprite already painted (on another thread) becomes its
// texture there and then; one not painted yet is left for its thread rather than painted here.
// Either way the picture that draws it is the same, and no sprite is painted twice.
TEST(Renderer, PreparesOnlyWhatIsPaintedAlready) {
  struct Case {
    const char* what;
    bool paintedFirst;  // by another thread, before Prepare
    bool drawnFirst;    // and drawn once, so its pixels went to the texture
    bool prepared;      // what Prepare says
    int paintedAfterPrepare;
  };
  const Case cases[] = {
      {"not painted yet", false, false, false, 0},
      {"painted", true, false, true, 1},
      {"drawn already, its pixels let go", true, true, true, 1},
  };
  for (const Case& c : cases) {
    DrawnWorld w;
    w.AddCamera({10, 20, 30});
    int painted = 0;
    Sprite red = CountedSprite(painted);
    const Sprite& sprite = w.assets.AddSprite(std::move(red));
    if (c.paintedFirst) sprite.PaintAhead();
    SpriteRenderer& box = w.AddSprite("box", &sprite, {2.f, 3.f, 0.f});
    box.enabled = c.drawnFirst;
    if (c.drawnFirst) w.Draw();
    EXPECT_EQ(w.renderer->Prepare(sprite), c.prepared) << c.what;
    EXPECT_EQ(painted, c.paintedAfterPrepare) << c.what;
    EXPECT_EQ(w.renderer->textures().size(), c.prepared ? 1u : 0u) << c.what;
    box.enabled = true;
    w.Draw();
    EXPECT_EQ(painted, 1) << c.what;
    EXPECT_EQ(w.Pixel(Sx(2.f), Sy(3.f)), (Rgb{220, 30, 40})) << c.what;
  }
}

// A font opened ahead is the one the label of that size then writes with: none is opened again.
TEST(Renderer, PreparesTheFontALabelWritesWith) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{400, 400}}) {
    DrawnWorld w(width, height);
    w.renderer->PrepareFont(60.f);
    EXPECT_EQ(w.renderer->texts().fontsOpen(), 1u) << width << " x " << height;
    Label& label = w.AddUi("title", 540.f, 960.f, 1000.f, 100.f).AddComponent<Label>();
    label.text = "HI";
    label.fontSize = 60.f;
    w.Draw();
    EXPECT_EQ(w.renderer->texts().renders(), 1) << width << " x " << height;
    EXPECT_EQ(w.renderer->texts().fontsOpen(), 1u) << width << " x " << height;
    label.fontSize = 80.f;
    w.Draw();
    EXPECT_EQ(w.renderer->texts().fontsOpen(), 2u) << width << " x " << height << ": a size not opened ahead";
  }
}

TEST(Renderer, MakesOneTexturePerSprite) {
  DrawnWorld w;
  w.AddCamera();
  const Sprite& red = w.assets.AddSprite(SolidSprite("red", 10, 10, {255, 0, 0}));
  const Sprite& blue = w.assets.AddSprite(SolidSprite("blue", 10, 10, {0, 0, 255}));
  for (int i = 0; i < 20; ++i) w.AddSprite("r" + std::to_string(i), i % 2 ? &red : &blue, {0.f, 0.f, 0.f});
  w.Draw();
  w.Draw();
  EXPECT_EQ(w.renderer->textures().size(), 2u);
  EXPECT_EQ(w.renderer->stats().worldItems, 20);
}

}  // namespace
}  // namespace lw::testing
