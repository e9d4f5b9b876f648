// The console's command table: `help` lists what the console runs, and a malformed line is
// refused with its reason before any frame runs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/console_commands.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

using nlohmann::json;

TEST(ConsoleHelp, ListsEveryCommandTheConsoleRuns) {
  Scenario s;
  const json answer = s.Run("help");
  ASSERT_EQ(answer["ok"], "help") << answer.dump();
  std::set<std::string> listed;
  for (const json& line : answer["commands"]) {
    const std::string usage = line["usage"];
    EXPECT_FALSE(line["help"].get<std::string>().empty()) << usage;
    listed.insert(usage.substr(0, usage.find(' ')));
  }
  EXPECT_EQ(listed.size(), ConsoleCommands().size());
  // What `help` names is what the console answers: a name it lists is never an unknown command.
  for (const std::string& name : listed) {
    const json reply = s.Run(name + " an argument too many for any of them 1 2 3");
    EXPECT_EQ(reply.dump().find("unknown command"), std::string::npos) << name << ": " << reply.dump();
  }
  EXPECT_NE(s.Run("jump 3").value("error", "").find("unknown command 'jump'"), std::string::npos);
}

struct Refusal {
  const char* line;
  const char* reason;  // a part of the error text
};

class ConsoleRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ConsoleRefuses, AMalformedLineWithItsReasonAndRunsNoFrame) {
  Scenario s;
  const long long before = s.Dump()["frame"];
  const json answer = s.Run(GetParam().line);
  ASSERT_TRUE(answer.contains("error")) << answer.dump();
  EXPECT_NE(answer["error"].get<std::string>().find(GetParam().reason), std::string::npos) << answer.dump();
  EXPECT_EQ(s.Dump()["frame"], before);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleRefuses,
    ::testing::Values(Refusal{"frames", "usage: frames N"}, Refusal{"frames -1", "N must be a whole number from 0"},
                      Refusal{"frames 1.5", "not '1.5'"}, Refusal{"wait soon", "SECONDS must be a number"},
                      Refusal{"wait -1", "SECONDS must be from 0"}, Refusal{"key Up", "unknown key 'Up'"},
                      Refusal{"click 10", "usage: click X Y"}, Refusal{"click 10 nan", "Y must be a number"},
                      Refusal{"hold 1 2 0", "FRAMES must be a whole number from 1"},
                      Refusal{"lift 1 2 3", "usage: lift X Y [X Y ...]"}, Refusal{"lift", "usage: lift"},
                      Refusal{"press", "usage: press NAME"}, Refusal{"press Nope", "no such button: Nope"},
                      Refusal{"toggle SoundButton.TurnUpDownSound maybe", "usage: toggle NAME on|off"},
                      Refusal{"set HighScore 3000000000", "VALUE must be a whole number"},
                      Refusal{"service", "usage: service WHAT ..."}, Refusal{"service fly", "fly"},
                      Refusal{"lay", "usage: lay LET_GO|COINS|HOLDER LL|LR|RL|RR"},
                      Refusal{"lay COINS LL RR", "usage: lay"},
                      Refusal{"lay DIVIDER LL", "unknown road object 'DIVIDER'"},
                      Refusal{"lay COINS 2.7", "unknown lane '2.7'"},
                      // The spawner lays nothing on the menu's road, so neither does the set-up.
                      Refusal{"lay HOLDER LL", "only while a run is played"}, Refusal{"dump now", "usage: dump"},
                      Refusal{"help me", "usage: help"}, Refusal{"quit now", "usage: quit"}));

}  // namespace
}  // namespace lw::testing
