// The window's script: lines that cannot mean a place on the screen are refused before they
// become events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "backends/sdl/event_script.h"
#include "support/fake_services.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

// With no buffer to fill, SDL only counts the waiting events of this type and leaves them in the
// queue.
int Pending(Uint32 type) { return SDL_PeepEvents(nullptr, 64, SDL_PEEKEVENT, type, type); }

TEST(EventScriptTest, PressesOffTheScreenAreRefusedAndOnItArePushed) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  struct Case {
    const char* line;
    bool pushed;
    // The cases that name no message of their own expect this one; "nan" is turned down earlier,
    // for not being a number pair.
    const char* refusal = "off the screen";
  };
  // The far edges are outside: on 1080 x 1920, x = 1080 and y = 1920 are refused, while 1079.5 and
  // 1919 still count.
  const std::vector<Case> cases{
      {"click 3e38 10", false},  {"click 10 -3e38", false},   {"touch -1 5", false},
      {"click 540 1920", false}, {"click 1080 0", false},     {"touch nan 5", false, "needs X Y"},
      {"click 0 0", true},       {"touch 1079.5 1919", true}, {"click 540 960", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempFolder folder;
    const auto file = folder.path() / "script";
    std::ofstream(file) << c.line << "\n";
    std::string error;
    auto script = sdl::EventScript::Load(file, error);
    // A bad line does not make loading fail; it is refused when its step runs, which is what the
    // recorder below listens to.
    ASSERT_TRUE(script) << error;
    // Events left by SDL's start or by the previous case would be counted as presses.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    LogRecorder log;
    script->Step(0, 1, 1080, 1920, nullptr);
    const int presses = Pending(SDL_MOUSEBUTTONDOWN) + Pending(SDL_FINGERDOWN);
    EXPECT_EQ(presses, c.pushed ? 1 : 0);
    EXPECT_EQ(log.Containing(c.refusal).size(), c.pushed ? 0u : 1u);
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(EventScriptTest, AFolderIsNotAScript) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(sdl::EventScript::Load(folder.path(), error));
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace lw::testing
