// The real game window under a virtual X server: keys and clicks go in as SDL events through a
// window script, and the window's own picture (read back before present) must show the road
// and both cars where the game has them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_options.h"
#include "game_run.h"
#include "scene_picture.h"
#include "support/find_program.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A shell line that runs `command` with DISPLAY set to a fresh virtual X server of `size`
// pixels; empty when there is none on this machine.
std::string UnderVirtualDisplay(const std::string& command, const std::string& size = "720x1280") {
  const std::string screen = "-screen 0 " + size + "x24 -nolisten tcp";
  if (!FindProgram("xvfb-run").empty() && !FindProgram("xauth").empty())
    return "xvfb-run -a -s '" + screen + "' " + command;
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) return {};
  const std::string display = std::to_string(100 + getpid() % 800);
  return xvfb + " :" + display + " " + screen + " >/dev/null 2>&1 & x=$!; " +
         "for i in $(seq 100); do [ -e /tmp/.X11-unix/X" + display + " ] && break; sleep 0.05; done; " +
         "DISPLAY=:" + display + " " + command + "; rc=$?; kill $x; exit $rc";
}

AppOptions WindowSized(InputMethod input) {
  AppOptions options = OnScreen(kWidth, kHeight);
  options.inputType = input;
  return options;
}

// The window's --input argument; the desktop method is the default, so it is not given at all.
std::string InputArgument(InputMethod input) {
  switch (input) {
    case InputMethod::TouchInput:
      return " --input touch";
    case InputMethod::FingerDownInput:
      return " --input finger";
    case InputMethod::MouseInput:
      return " --input mouse";
    case InputMethod::KeyboardInput:
      return " --input keyboard";
    case InputMethod::DesktopInput:
      break;
  }
  return "";
}

// One run of the real game in a window on a data folder that is past the tutorial.
class WindowRun {
 public:
  explicit WindowRun(InputMethod input) : input_(input), data_(folder_.path() / "data") {
    // The same data folder as the window's: past the first launch and the tutorial.
    Scenario setUp(WindowSized(input), data_);
    setUp.Run(PastTheTutorial());
    play = ScreenCentreOf(setUp.session().scene(), kPlayButton, kWidth, kHeight);
    setUp.Close();
  }

  // Where the window opens: the virtual screen, a window manager on it or none, and what the
  // game is told beyond its script.
  struct Display {
    std::string screen = "720x1280";
    bool windowManager = false;
    std::string arguments;
    // The window's size on the command line; empty: the window fits the display by itself.
    std::string size = "540x960";
  };

  // Plays the window script; the exit code, with everything the game printed in `output`.
  int Play(const std::string& script) { return Play(script, Display{}); }
  int Play(const std::string& script, const Display& display) {
    const fs::path file = folder_.path() / "window.script";
    std::ofstream(file) << script;
    const fs::path log = folder_.path() / "window.log";
    // Under AddressSanitizer the display stack (D-Bus, the GL driver it loads and unloads) keeps
    // allocations until exit that no code of the game owns; the game's own are checked in-process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string leaks = std::string(" ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0";
    std::string game = "env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound().string() + leaks + " " +
                       LANEWISE_BINARY + (display.size.empty() ? "" : " --screen " + display.size) +
                       InputArgument(input_) + " --data-dir " + data_.string() + " --script " + file.string() + " " +
                       display.arguments;
    if (display.windowManager) {
      // The manager takes a moment to own the screen; the game comes once it has.
      const fs::path session = folder_.path() / "session.sh";
      std::ofstream(session) << "openbox >/dev/null 2>&1 & wm=$!\nsleep 1.5\n"
                             << game << "\nrc=$?\nkill $wm\nexit $rc\n";
      game = "sh " + session.string();
    }
    const std::string line = "timeout 120 sh -c \"" + UnderVirtualDisplay(game, display.screen) + "\" >" +
                             log.string() + " 2>&1";
    const int rc = std::system(line.c_str());
    std::ifstream logFile(log);
    output.assign(std::istreambuf_iterator<char>(logFile), {});
    return rc;
  }

  fs::path shot() const { return folder_.path() / "window.png"; }
  fs::path sound() const { return folder_.path() / "sound.raw"; }
  const fs::path& data() const { return data_; }

  Vec2 play;
  std::string output;

 private:
  TempFolder folder_;
  InputMethod input_;
  fs::path data_;
};

std::string At(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)); }

// The picture, of `width` x `height` pixels, shows the road and both cars where `scene` has them.
void ExpectRoadAndCars(const Scene& scene, const DecodedPng& picture, int width = kWidth, int height = kHeight) {
  EXPECT_EQ(picture.channels, 3);
  EXPECT_EQ(picture.width, width);
  EXPECT_EQ(picture.height, height);
  const SampleTally road = CheckRoadAt(scene, picture, kRoad, RoadPoints());
  EXPECT_GE(road.samples, 8);
  EXPECT_GE(road.MatchShare(), 0.75) << road.matches << " of " << road.samples << " road points";
  for (const char* car : {kLeftCar, kRightCar}) {
    const SampleTally t = CheckSpriteDrawn(scene, picture, car, 0.7f, kRoad);
    EXPECT_GE(t.samples, 40) << car;
    EXPECT_GE(t.MatchShare(), 0.8) << car << ": " << t.matches << " of " << t.samples;
    EXPECT_GE(t.distinct, t.samples / 4) << car << " looks like the road under it";
  }
}

TEST(Window, ShowsTheRoadAndBothCarsWherePlayHasPutThem) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  WindowRun run(InputMethod::KeyboardInput);
  ASSERT_GE(run.play.x, 0.f) << "no " << kPlayButton;
  std::ostringstream script;
  script << "frames " << kMenuFrames << "\nclick " << At(run.play) << "\nframes 30\nkey Left\nkey Right\n"
         << "frames " << kSettleFrames << "\nscreenshot " << run.shot().string() << "\nkey Space\nframes 4\nquit\n";
  ASSERT_EQ(run.Play(script.str()), 0) << run.output;

  // What the game holds at that moment, from the same input played headless.
  Scenario expected(WindowSized(InputMethod::KeyboardInput));
  expected.Run(PastTheTutorial());
  expected.Run("frames " + std::to_string(kMenuFrames));
  expected.Run(std::string("press ") + kPlayButton);
  expected.Run(
      std::vector<std::string>{"frames 30", "key Left", "key Right", "frames " + std::to_string(kSettleFrames)});

  const auto picture = DecodePngFile(run.shot());
  ASSERT_TRUE(picture) << "no window screenshot\n" << run.output;
  ExpectRoadAndCars(expected.session().scene(), *picture);

  // The Space key saved the same picture into the captures folder.
  int captures = 0;
  for (const auto& entry : fs::directory_iterator(run.data() / "captures")) {
    const auto capture = DecodePngFile(entry.path());
    ASSERT_TRUE(capture) << entry.path();
    EXPECT_EQ(capture->width, kWidth);
    EXPECT_EQ(capture->channels, 3);
    ++captures;
  }
  EXPECT_EQ(captures, 1);

  // The music was heard: the device received sound.
  std::ifstream raw(run.sound(), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), {});
  EXPECT_GT(bytes.size(), 44100u) << "less than a quarter second reached the audio device";
  EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; })) << "only silence was played";
}

TEST(Window, TouchesPressButtonsAndSteer) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  WindowRun run(InputMethod::TouchInput);
  ASSERT_GE(run.play.x, 0.f) << "no " << kPlayButton;
  const Vec2 leftHalf{kWidth / 4.f, kHeight * 0.6f};
  std::ostringstream script;
  script << "frames " << kMenuFrames << "\ntouch " << At(run.play) << "\nframes 30\ntouch " << At(leftHalf)
         << "\nframes " << kSettleFrames << "\nscreenshot " << run.shot().string() << "\nquit\n";
  ASSERT_EQ(run.Play(script.str()), 0) << run.output;

  Scenario expected(WindowSized(InputMethod::TouchInput));
  expected.Run(PastTheTutorial());
  expected.Run("frames " + std::to_string(kMenuFrames));
  expected.Run(std::string("press ") + kPlayButton);
  expected.Run("frames 30");
  const float leftBefore = expected.session().scene().FindAny(kLeftCar)->position().x;
  expected.Run("lift " + At(leftHalf));
  expected.Run("frames " + std::to_string(kSettleFrames));
  const float leftAfter = expected.session().scene().FindAny(kLeftCar)->position().x;
  ASSERT_NE(leftAfter, leftBefore) << "a tap on the left half does not steer the left car";

  const auto picture = DecodePngFile(run.shot());
  ASSERT_TRUE(picture) << "no window screenshot\n" << run.output;
  ExpectRoadAndCars(expected.session().scene(), *picture);
}

// Full screen, asked for by F11 or at start, is the screen's size and shows the game right in
// the very next pictures: under a window manager (which carries the request out) and on a bare
// X server (where the window covers the display by itself).
TEST(Window, FullScreenIsRightAtOnceWithAndWithoutAWindowManager) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  const bool haveManager = !FindProgram("openbox").empty();
  constexpr int kScreenW = 1600, kScreenH = 1000;  // landscape, and tall enough for the 960-high window
  struct Case {
    const char* name;
    bool windowManager;
    bool atStart;  // --fullscreen rather than F11
  };
  for (const Case c :
       {Case{"F11 under a window manager", true, false}, Case{"--fullscreen under a window manager", true, true},
        Case{"F11 on a bare X server", false, false}, Case{"--fullscreen on a bare X server", false, true}}) {
    SCOPED_TRACE(c.name);
    if (c.windowManager && !haveManager) {
      ADD_FAILURE() << "openbox is not installed (scripts/deps.sh installs it)";
      continue;
    }
    WindowRun run(InputMethod::KeyboardInput);
    // Full screen from the start: PLAY is where it lies on the whole screen.
    Vec2 play = run.play;
    if (c.atStart) {
      Scenario sized(WindowSized(InputMethod::KeyboardInput));
      sized.Run(PastTheTutorial());
      play = ScreenCentreOf(sized.session().scene(), kPlayButton, kScreenW, kScreenH);
    }
    const fs::path windowed = run.shot().parent_path() / "windowed.png";
    std::ostringstream script;
    script << "frames " << kMenuFrames << "\nclick " << At(play) << "\nframes " << kSettleFrames << "\n";
    if (!c.atStart) script << "key F11\nframes 2\n";
    script << "screenshot " << run.shot().string() << "\n";
    if (!c.atStart) script << "key F11\nframes 2\nscreenshot " << windowed.string() << "\n";
    script << "quit\n";
    WindowRun::Display display{std::to_string(kScreenW) + "x" + std::to_string(kScreenH), c.windowManager,
                               c.atStart ? "--fullscreen" : ""};
    ASSERT_EQ(run.Play(script.str(), display), 0) << run.output;
    EXPECT_NE(run.output.find(c.windowManager ? "Full screen through the window manager"
                                              : "Full screen without a window manager"),
              std::string::npos)
        << run.output;

    Scenario expected(WindowSized(InputMethod::KeyboardInput));
    expected.Run(PastTheTutorial());
    expected.Run("frames " + std::to_string(kMenuFrames));
    expected.Run(std::string("press ") + kPlayButton);
    expected.Run("frames " + std::to_string(kSettleFrames));
    const auto picture = DecodePngFile(run.shot());
    ASSERT_TRUE(picture) << "no full-screen screenshot\n" << run.output;
    ExpectRoadAndCars(expected.session().scene(), *picture, kScreenW, kScreenH);

    if (!c.atStart) {
      const auto back = DecodePngFile(windowed);
      ASSERT_TRUE(back) << "no screenshot after the second F11\n" << run.output;
      EXPECT_LT(back->width, kScreenW) << "the second F11 brings the window back";
      EXPECT_LT(back->height, kScreenH);
    }
  }
}

// Without --input the window reads keys and the mouse together, and Enter presses PLAY.
TEST(Window, KeysAndMouseTogetherByDefaultAndEnterPlays) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  WindowRun run(InputMethod::DesktopInput);
  const Vec2 rightHalf{kWidth * 0.75f, kHeight * 0.6f};
  std::ostringstream script;
  script << "frames " << kMenuFrames << "\nkey Enter\nframes 30\nkey Left\nclick " << At(rightHalf) << "\nframes "
         << kSettleFrames << "\nscreenshot " << run.shot().string() << "\nquit\n";
  ASSERT_EQ(run.Play(script.str()), 0) << run.output;

  Scenario expected(WindowSized(InputMethod::DesktopInput));
  expected.Run(PastTheTutorial());
  expected.Run(std::vector<std::string>{"frames " + std::to_string(kMenuFrames), "key Enter", "frames 30"});
  const Scene& scene = expected.session().scene();
  const float left = scene.FindAny(kLeftCar)->position().x, right = scene.FindAny(kRightCar)->position().x;
  expected.Run(
      std::vector<std::string>{"key Left", "click " + At(rightHalf), "frames " + std::to_string(kSettleFrames)});
  ASSERT_NE(scene.FindAny(kLeftCar)->position().x, left) << "the Left arrow does not steer by default";
  ASSERT_NE(scene.FindAny(kRightCar)->position().x, right) << "a click does not steer by default";

  const auto picture = DecodePngFile(run.shot());
  ASSERT_TRUE(picture) << "no window screenshot\n" << run.output;
  ExpectRoadAndCars(scene, *picture);
}

// SDL's virtual gamepad, plugged in while the window runs: A presses PLAY, the shoulders and the
// d-pad steer; unplugged and plugged in again, it steers as before.
TEST(Window, AGamepadPlugsInPlaysAndSteers) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  WindowRun run(InputMethod::DesktopInput);
  const fs::path second = run.shot().parent_path() / "second.png";
  std::ostringstream script;
  script << "frames " << kMenuFrames << "\nplug\nframes 10\npad A\nframes 30\npad LeftShoulder\npad DpadRight\nframes "
         << kSettleFrames << "\nscreenshot " << run.shot().string() << "\nunplug\nframes 10\nplug\nframes 10\n"
         << "pad RightShoulder\nframes " << kSettleFrames << "\nscreenshot " << second.string() << "\nquit\n";
  ASSERT_EQ(run.Play(script.str()), 0) << run.output;
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (auto at = run.output.find(text); at != std::string::npos; at = run.output.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Gamepad connected"), 2u) << run.output;
  EXPECT_EQ(count("Gamepad disconnected"), 1u) << run.output;

  Scenario expected(WindowSized(InputMethod::DesktopInput));
  expected.Run(PastTheTutorial());
  expected.Run(std::vector<std::string>{"frames " + std::to_string(kMenuFrames), "pad A", "frames 30",
                                        "pad LeftShoulder", "pad DpadRight",
                                        "frames " + std::to_string(kSettleFrames)});
  ASSERT_EQ(expected.Dump()["state"], "GamePlayState") << "A does not press PLAY";
  const auto picture = DecodePngFile(run.shot());
  ASSERT_TRUE(picture) << "no window screenshot\n" << run.output;
  ExpectRoadAndCars(expected.session().scene(), *picture);

  expected.Run(std::vector<std::string>{"pad RightShoulder", "frames " + std::to_string(kSettleFrames + 30)});
  const auto again = DecodePngFile(second);
  ASSERT_TRUE(again) << "no screenshot after the pad came back\n" << run.output;
  ExpectRoadAndCars(expected.session().scene(), *again);
}

// Escape pauses the run: the picture stands still however long the pause lasts, and P resumes
// it where it was.
TEST(Window, EscapePausesTheRunAndPResumesIt) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  WindowRun run(InputMethod::DesktopInput);
  const fs::path dir = run.shot().parent_path();
  std::ostringstream script;
  script << "frames " << kMenuFrames << "\nkey Enter\nframes 120\nkey Escape\nframes 10\nscreenshot "
         << (dir / "paused-a.png").string() << "\nframes 240\nscreenshot " << (dir / "paused-b.png").string()
         << "\nkey P\nframes 60\nscreenshot " << (dir / "resumed.png").string() << "\nquit\n";
  ASSERT_EQ(run.Play(script.str()), 0) << run.output;
  EXPECT_NE(run.output.find("Paused"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Resumed"), std::string::npos) << run.output;

  const auto a = DecodePngFile(dir / "paused-a.png");
  const auto b = DecodePngFile(dir / "paused-b.png");
  const auto c = DecodePngFile(dir / "resumed.png");
  ASSERT_TRUE(a && b && c) << run.output;
  EXPECT_TRUE(a->rgb == b->rgb) << "the picture moved during the pause";
  EXPECT_FALSE(b->rgb == c->rgb) << "the run did not go on after P";

  // Resumed, the road and the cars are where an unpaused run has them after the same play.
  Scenario expected(WindowSized(InputMethod::DesktopInput));
  expected.Run(PastTheTutorial());
  expected.Run(std::vector<std::string>{"frames " + std::to_string(kMenuFrames), "key Enter", "frames 120", "frames 1",
                                        "frames 60"});
  ExpectRoadAndCars(expected.session().scene(), *c);
}

// The saved integers of the window's data folder, once its session has ended.
nlohmann::json SavedPrefs(const fs::path& data) {
  Scenario look(AppOptions{}, data);
  return look.Dump()["prefs"];
}

// Without a size on the command line the window is the largest 9:16 that fits the display's
// usable area with its frame around it, on a laptop's short screen as on a tall one or a large
// one; the next launch opens it where and as large as the player left it, unless that place is
// off every display.
TEST(Window, FitsTheDisplayAndOpensNextTimeWhereItWasLeft) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  if (FindProgram("openbox").empty()) GTEST_FAIL() << "openbox is not installed (scripts/deps.sh installs it)";
  struct Case {
    int screenW, screenH;
    bool windowManager;
  };
  for (const Case c :
       {Case{1366, 768, true}, Case{1920, 1080, true}, Case{720, 1280, false}, Case{3840, 2160, false}}) {
    const std::string screen = std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
    SCOPED_TRACE(screen + (c.windowManager ? " under a window manager" : " on a bare X server"));
    WindowRun run(InputMethod::DesktopInput);
    const std::string script = "frames 30\nscreenshot " + run.shot().string() + "\nquit\n";
    const WindowRun::Display display{screen, c.windowManager, "", ""};
    ASSERT_EQ(run.Play(script, display), 0) << run.output;
    const nlohmann::json prefs = SavedPrefs(run.data());
    const int x = prefs.value("WindowX", -1), y = prefs.value("WindowY", -1);
    const int w = prefs.value("WindowWidth", 0), h = prefs.value("WindowHeight", 0);
    // The whole window on the screen, its frame too: the title bar above it is at least a pixel.
    EXPECT_GE(x, 0);
    EXPECT_GT(y, c.windowManager ? 0 : -1);
    EXPECT_LE(x + w, c.screenW);
    EXPECT_LE(y + h, c.screenH);
    // Portrait at 9:16 within a pixel of rounding, and all the height but the frame's.
    EXPECT_NEAR(w * 16.0 / 9.0, h, 2.0) << w << "x" << h;
    EXPECT_GE(h, c.screenH - (c.windowManager ? 60 : 0)) << w << "x" << h;
    const auto picture = DecodePngFile(run.shot());
    ASSERT_TRUE(picture) << run.output;
    EXPECT_EQ(picture->width, w);
    EXPECT_EQ(picture->height, h);
    if (!c.windowManager || c.screenW != 1366) continue;

    // Next time, as it was left; a place off every display is not restored.
    {
      Scenario moved(AppOptions{}, run.data());
      moved.Run(
          std::vector<std::string>{"set WindowX 200", "set WindowY 40", "set WindowWidth 400", "set WindowHeight 700"});
    }
    ASSERT_EQ(run.Play(script, display), 0) << run.output;
    EXPECT_NE(run.output.find("Window 400x700 at 200,40, as last time"), std::string::npos) << run.output;
    {
      Scenario lost(AppOptions{}, run.data());
      lost.Run(std::vector<std::string>{"set WindowX 5000", "set WindowY 3000"});
    }
    ASSERT_EQ(run.Play(script, display), 0) << run.output;
    EXPECT_EQ(run.output.find("as last time"), std::string::npos) << run.output;
    EXPECT_EQ(SavedPrefs(run.data()).value("WindowY", -1), y) << "the window was not fitted to the display again";
  }
}

// Losing the focus during a run opens the pause overlay, as Escape does: getting the focus back
// leaves the run paused until the player resumes it. On the menu it pauses nothing.
TEST(Window, LosingTheFocusPausesTheRunUntilThePlayerResumes) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  WindowRun run(InputMethod::DesktopInput);
  const fs::path dir = run.shot().parent_path();
  std::ostringstream script;
  script << "frames " << kMenuFrames << "\nfocus lost\nframes 5\nfocus gained\nframes 5\nkey Enter\nframes 120\n"
         << "focus lost\nframes 10\nscreenshot " << (dir / "away.png").string() << "\nframes 120\nfocus gained\n"
         << "frames 120\nscreenshot " << (dir / "back.png").string() << "\nkey Enter\nframes 60\nscreenshot "
         << (dir / "resumed.png").string() << "\nquit\n";
  ASSERT_EQ(run.Play(script.str()), 0) << run.output;
  // Once: the focus lost on the menu paused nothing.
  const auto paused = run.output.find("Paused");
  ASSERT_NE(paused, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Paused", paused + 1), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Resumed"), std::string::npos) << run.output;

  const auto away = DecodePngFile(dir / "away.png");
  const auto back = DecodePngFile(dir / "back.png");
  const auto resumed = DecodePngFile(dir / "resumed.png");
  ASSERT_TRUE(away && back && resumed) << run.output;
  EXPECT_TRUE(away->rgb == back->rgb) << "the run went on once the focus came back";
  EXPECT_FALSE(back->rgb == resumed->rgb) << "Enter did not resume the run";
}

// Full screen on a bare X server has no window manager to close the window: the menu's QUIT
// ends the game, keeping what it saved.
TEST(Window, QuitOnTheMenuEndsTheGameInFullScreenWithoutAWindowManager) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  constexpr int kScreenW = 1024, kScreenH = 768;
  WindowRun run(InputMethod::DesktopInput);
  Vec2 quit;
  {
    Scenario sized(WindowSized(InputMethod::DesktopInput));
    sized.Run(PastTheTutorial());
    quit = ScreenCentreOf(sized.session().scene(), "QuitButton.OnClickQuitButton", kScreenW, kScreenH);
  }
  ASSERT_GE(quit.x, 0.f) << "no QUIT on the menu";
  // No `quit` line: the script would otherwise end the window by itself after the long wait.
  const std::string script = "frames " + std::to_string(kMenuFrames) + "\nclick " + At(quit) + "\nframes 100000\n";
  ASSERT_EQ(run.Play(script, WindowRun::Display{std::to_string(kScreenW) + "x" + std::to_string(kScreenH), false,
                                                "--fullscreen"}),
            0)
      << run.output;
  EXPECT_NE(run.output.find("Quit from the menu"), std::string::npos) << run.output;
  EXPECT_EQ(SavedPrefs(run.data()).value("FullScreen", 0), 1) << "the next launch is not in full screen";
}

// A second copy started from the desktop's menu has no terminal to print to: the refusal shows
// in a message box on the display.
TEST(Window, ASecondCopyIsRefusedInAMessageBox) {
  if (UnderVirtualDisplay("true").empty())
    GTEST_SKIP() << "neither xvfb-run nor Xvfb is installed: no virtual display to open the window on";
  if (FindProgram("xwininfo").empty()) GTEST_FAIL() << "xwininfo is not installed (scripts/deps.sh installs x11-utils)";
  TempFolder folder;
  Scenario first(AppOptions{}, folder.path());  // holds the data folder
  const fs::path windows = folder.path() / "windows.txt";
  const fs::path session = folder.path() / "second.sh";
  std::ofstream(session) << "SDL_AUDIODRIVER=dummy " << LANEWISE_BINARY << " --data-dir " << folder.path().string()
                         << " & p=$!\nsleep 2\nxwininfo -root -tree >" << windows.string() << "\nkill $p\n";
  const std::string line = "timeout 60 sh -c \"" + UnderVirtualDisplay("sh " + session.string(), "1024x768") +
                           "\" >/dev/null 2>&1";
  std::system(line.c_str());
  std::ifstream in(windows);
  const std::string tree((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(tree.find("\"Lanewise cannot start\""), std::string::npos) << tree;
}

TEST(Window, WithoutADisplayNamesTheHeadlessMode) {
  // A folder of its own: the session opens (and locks) its data folder before the window, so a
  // folder shared with another run of this test would be refused as held by another copy.
  TempFolder folder;
  const std::string line = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + LANEWISE_BINARY +
                           " --data-dir " + folder.path().string() + " 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

}  // namespace
}  // namespace lw::testing
