// A window session recorded under a virtual X server, with input coming as real SDL events at
// the pace of real time, replays headless to the state the window ended in.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui.h"
#include "proof/game_process.h"
#include "proof/play.h"
#include "support/find_program.h"
#include "support/scenario.h"

namespace lw {
namespace {

// Used both to work out where the button lies and for the --screen argument; if the two differed,
// the click would miss its target.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The pixel at the centre of a button on a kWidth x kHeight screen, as a finger would aim.
Vec2 CentreOf(Scene& scene, const std::string& name) {
  // Without the object or its rectangle the result is (-1, -1), which the caller detects by a
  // negative x. Otherwise the canvas rectangle is converted to screen pixels first and halved
  // after: x 100 with width 80 gives 140.
  GameObject* object = scene.FindAny(name);
  const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rect) return {-1.f, -1.f};
  const Rect r = CanvasPlacement::For(kWidth, kHeight).ToScreen(rect->CanvasRect());
  return {r.x + r.w / 2, r.y + r.h / 2};
}

TEST(WindowReplay, AWindowSessionReplaysToTheStateItEndedIn) {
  const std::string xvfbRun = testing::FindProgram("xvfb-run");
  if (xvfbRun.empty() || testing::FindProgram("xauth").empty())
    GTEST_SKIP() << "no xvfb-run here: no display for a window";
  testing::TempFolder folder;
  const auto data = folder.path() / "data";
  // Filled in by a headless session on the same data folder, which is closed before the window
  // process opens that folder.
  Vec2 play;
  {
    testing::Scenario setUp({}, data);
    setUp.Run(std::vector<std::string>{"set FirstOpen 1", "set HowTo 1", "set Road 1", "set Coins 30", "frames 1"});
    play = CentreOf(setUp.session().scene(), "ContinueButton.OnClickContinueButton");
    setUp.Close();
  }
  ASSERT_GE(play.x, 0.f);
  const auto script = folder.path() / "window.script";
  const auto file = folder.path() / "window.replay";
  // The frame counts add up to 90 + 40 + 60 + 30 + 500 = 720, the minimum expected of the replay
  // below.
  std::ostringstream lines;
  lines << "frames 90\nclick " << play.x << " " << play.y << "\nframes 40\nkey Left\nframes 60\nkey Right\n"
        << "frames 30\nclick 100 700\nframes 500\nquit\n";
  proof::WriteFile(script, lines.str());

  proof::GameProcess::Options shell;
  shell.program = "/bin/sh";
  // The exec makes the wrapper take the shell's place, so its exit code is the one seen here.
  // Unsetting WAYLAND_DISPLAY and choosing x11 keep the window on the virtual display, whose
  // 720x1280 screen has room for the 540x960 window. The long timeout allows for frames that run
  // in real time.
  const proof::Ended window = proof::RunGame(
      {"-c", "exec env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                 xvfbRun + " -a -s '-screen 0 720x1280x24 -nolisten tcp' " + LANEWISE_BINARY + " --screen " +
                 std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --input mouse --data-dir " + data.string() +
                 " --record " + file.string() + " --script " + script.string()},
      "", shell, std::chrono::seconds(180));
  ASSERT_TRUE(window.exited && window.code == 0) << proof::Brief(window.err);

  // Neither a display nor a data folder is passed, so saved values and input have to come from the
  // recording.
  const proof::Ended replay = proof::RunGame({"--replay", file.string()});
  EXPECT_EQ(replay.code, 0) << proof::Brief(replay.err);
  const auto state = nlohmann::json::parse(replay.out, nullptr, false);
  ASSERT_TRUE(state.is_object()) << proof::Brief(replay.out);
  EXPECT_GE(state["frame"].get<int>(), 720);
  // Leaving the menu shows that the click reached the button through the window's event path; a
  // session stuck in the menu could replay correctly and prove little.
  EXPECT_NE(state["state"], "MenuState") << "the click on play did not start a run";
  EXPECT_NE(proof::ReadFile(file).find("\nf 1 p=DH x="), std::string::npos) << "the click was not recorded";
}

}  // namespace
}  // namespace lw
