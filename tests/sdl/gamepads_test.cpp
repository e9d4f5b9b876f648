// Gamepads through SDL's game-controller interface, played with SDL's own virtual pad: it is
// opened when it arrives, its buttons reach the game's frames, and it can leave and come back
// while the game runs. No hardware and no display needed.
#include "backends/sdl/gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backends/sdl/input_collector.h"

namespace lw::sdl {
namespace {

// Owns a virtual pad and the collector that its events are pumped into. Tests call Plug first,
// then Press, and read the outcome from TakeFrame.
class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting the subsystem here only finds out whether SDL supports it. On a skip pads_ stays
    // empty, and TearDown copes with that because Unplug returns at once without a joystick.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      GTEST_SKIP() << "no game-controller support in this SDL: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);  // the Gamepads object starts its own
    pads_.emplace();
    input_.AttachGamepads(&*pads_);
  }
  void TearDown() override {
    // The pad goes first, while pads_ still exists, because Unplug pumps the removal events
    // through the collector attached to it.
    Unplug();
    pads_.reset();
  }

  void Plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, needed to set the virtual buttons; it is separate from what Gamepads
    // opens when the arrival event is pumped.
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Pump();
  }
  void Unplug() {
    if (!joystick_) return;
    // Read before closing, as the handle is invalid afterwards. Detaching wants a device index,
    // which can shift as devices come and go, so the loop looks the index up by this lasting id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    Pump();
  }
  // SDL notices a virtual button by comparing states when it updates. Without the first Pump the
  // release would overwrite the press before any event was made.
  void Press(int button) {
    SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
    Pump();
    SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
    Pump();
  }
  // Hands every event SDL has to the collector, as the window's loop does.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.Handle(e);
  }

  // Optional so that SetUp can build it after the probe and TearDown can destroy it before the
  // fixture itself goes.
  std::optional<Gamepads> pads_;
  InputCollector input_;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPad, IsOpenedWhenItArrivesAndClosedWhenItLeaves) {
  EXPECT_EQ(pads_->count(), 0u);
  Plug();
  EXPECT_EQ(pads_->count(), 1u);
  Unplug();
  EXPECT_EQ(pads_->count(), 0u);
  // Plugged in again while the game runs: read as before.
  Plug();
  EXPECT_EQ(pads_->count(), 1u);
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(input_.TakeFrame().padDown, std::vector<PadButton>{PadButton::A});
}

struct ButtonCase {
  SDL_GameControllerButton sdl;
  // Empty for a button the game does not read, which must then leave the frame's list empty.
  std::optional<PadButton> game;
};

TEST_F(VirtualPad, EachButtonTheGameReadsReachesOneFrame) {
  Plug();
  const std::vector<ButtonCase> cases{
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
      {SDL_CONTROLLER_BUTTON_X, std::nullopt},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, std::nullopt},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.sdl));
    // Both press and release are already handled before the frame is taken, so the press has to be
    // queued rather than read from the button's current state.
    Press(c.sdl);
    const InputState frame = input_.TakeFrame();
    EXPECT_EQ(frame.padDown, c.game ? std::vector<PadButton>{*c.game} : std::vector<PadButton>{});
    EXPECT_TRUE(input_.TakeFrame().padDown.empty()) << "a press is handed to one frame only";
  }
}

// A frame holds a button at most once, so the second left press waits for the next frame. The
// right press came after it and waits too, which keeps the order of the presses.
TEST_F(VirtualPad, TwoQuickPressesOfOneButtonAreTwoFrames) {
  Plug();
  Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(input_.TakeFrame().padDown, (std::vector<PadButton>{PadButton::LeftShoulder}));
  EXPECT_EQ(input_.TakeFrame().padDown, (std::vector<PadButton>{PadButton::LeftShoulder, PadButton::RightShoulder}));
  EXPECT_TRUE(input_.TakeFrame().padDown.empty());
}

TEST_F(VirtualPad, LosingFocusForgetsQueuedPresses) {
  Plug();
  Press(SDL_CONTROLLER_BUTTON_A);
  // The press is queued but not yet taken; Reset must drop it, or it would act in the first frame
  // after focus returns.
  input_.Reset();
  EXPECT_TRUE(input_.TakeFrame().padDown.empty());
}

}  // namespace
}  // namespace lw::sdl
