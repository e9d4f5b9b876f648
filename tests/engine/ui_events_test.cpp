/*
 * Checks how pointer input turns into button clicks, and how the canvas is placed on a screen of
 * another shape. The fixture stacks two buttons on one centre and plays each tap as one whole
 * frame of input, so a press and its release can share a frame or be split over two. Click
 * counters then show which button answered.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/ui.h"

namespace lw::testing {
namespace {

// A 1080 x 1920 screen shows the canvas at scale 1: canvas y is 1920 - screen y.
struct Buttons : ::testing::Test {
  World w;
  GameObject& canvas = w.scene.CreateObject("canvas");
  int backClicks = 0, frontClicks = 0;
  Button* back = nullptr;
  Button* front = nullptr;
  GameObject* frontObject = nullptr;

  // The anchors sit in the canvas corner at (0, 0), so the anchored position is given in plain
  // canvas units. The listener holds the counter by reference, so callers pass a member of the
  // fixture, not a local.
  Button& Make(const std::string& name, Vec2 centre, Vec2 size, int& clicks) {
    GameObject& o = w.scene.CreateObject(name, &canvas);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.f, 0.f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    button.AddListener([&clicks] { ++clicks; });
    return button;
  }
  Buttons() {
    back = &Make("back", {540.f, 960.f}, {600.f, 600.f}, backClicks);
    // Made second, so it lies on top. It covers x from 440 to 640 and the back button x from 240
    // to 840, which is why a release at 800 is over the back one alone.
    front = &Make("front", {540.f, 960.f}, {200.f, 200.f}, frontClicks);
    frontObject = &front->gameObject();
    w.scene.AwakeAll();
  }
  void Tap(float x, float y, bool down, bool up) {
    InputState input;
    input.pointerX = x;
    input.pointerY = y;
    input.pointerHeld = true;
    input.pointerDown = down;
    input.pointerUp = up;
    w.scene.RunFrame(input);
  }
};

TEST_F(Buttons, AClickIsAReleaseOverTheButtonThePressLandedOn) {
  Tap(540, 960, true, false);
  EXPECT_EQ(frontClicks, 0) << "nothing happens while the pointer is down";
  Tap(540, 960, false, true);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0) << "the top-most button takes the press";

  Tap(540, 960, true, false);
  Tap(800, 960, false, true);  // dragged off onto the other button before release
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
}

TEST_F(Buttons, HiddenAndNonInteractableButtonsDoNotAnswer) {
  frontObject->SetActive(false);
  Tap(540, 960, true, true);
  EXPECT_EQ(backClicks, 1) << "with the front one hidden, the one behind takes it";
  back->interactable = false;
  Tap(540, 960, true, true);
  EXPECT_EQ(backClicks, 1);
}

TEST(CanvasPlacement, LetterboxesTheCanvasOnAWideScreen) {
  const auto p = CanvasPlacement::For(1920, 1080);
  // The height limits the fit: the scale is 0.5625, the canvas 607.5 wide, and 656.25 is left over
  // on each side.
  EXPECT_FLOAT_EQ(p.scale, 1080.f / 1920.f);
  const Rect full = p.ToScreen({0.f, 0.f, kCanvasWidth, kCanvasHeight});
  EXPECT_FLOAT_EQ(full.x, (1920.f - 1080.f * p.scale) / 2.f);
  EXPECT_FLOAT_EQ(full.y, 0.f);
  EXPECT_FLOAT_EQ(full.h, 1080.f);
  // A quarter of the way down the screen is three quarters up the canvas, 1440 of 1920, because
  // canvas y grows upwards.
  const Vec2 back = p.ToCanvas(full.x + full.w / 2, full.y + full.h / 4);
  EXPECT_NEAR(back.x, 540.f, 1e-3);
  EXPECT_NEAR(back.y, 1440.f, 1e-3);
}

}  // namespace
}  // namespace lw::testing
