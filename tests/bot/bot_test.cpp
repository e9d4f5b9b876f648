// The autopilot: it plays whole runs from a fresh install through the game's own buttons, each
// run ends and is counted once, its summary lines agree with what the game itself saved, a seed
// always plays the same game, and it steers with every input method. It masters the road: no run
// ends before the score the bot was told to stop at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "app/bot.h"
#include "frame/pref_keys.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

using nlohmann::ordered_json;

// Runs end once they have scored this much (the bot then lets a pick-up pass), so tests stay short.
constexpr int kCap = 30;

std::vector<ordered_json> Play(Scenario& s, int runs, BotStyle style = {.maxScore = kCap}) {
  Bot bot(s.session(), style);
  std::vector<ordered_json> lines;
  for (int run = 1; run <= runs; ++run) {
    std::string error;
    auto line = bot.PlayRun(run, error);
    EXPECT_TRUE(line) << "run " << run << ": " << error;
    if (!line) break;
    lines.push_back(*line);
  }
  return lines;
}

AppOptions WithInput(InputMethod method, std::uint32_t seed = 1) {
  AppOptions o;
  o.inputType = method;
  o.seed = seed;
  return o;
}

TEST(Bot, PlaysTwentyRunsFromAFreshInstallAndTheGameAgreesWithItsSummaries) {
  Scenario s(WithInput(InputMethod::MouseInput, 7));
  const auto lines = Play(s, 20);
  ASSERT_EQ(lines.size(), 20u);
  std::int64_t scores = 0, coins = 0;
  int best = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ordered_json& l = lines[i];
    std::vector<std::string> keys;
    for (const auto& [key, value] : l.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"run", "score", "coins", "frames", "TotalGames"}));
    EXPECT_EQ(l["run"], i + 1);
    EXPECT_EQ(l["TotalGames"], i + 1);
    EXPECT_GT(l["frames"].get<int>(), 0);
    EXPECT_GE(l["score"].get<int>(), l["coins"].get<int>());
    EXPECT_GE(l["coins"].get<int>(), 0);
    EXPECT_GE(l["score"].get<int>(), kCap) << "the bot lost a run before it chose to end it";
    scores += l["score"].get<int>();
    coins += l["coins"].get<int>();
    best = std::max(best, l["score"].get<int>());
  }
  const KeyValueStore& prefs = s.session().store();
  EXPECT_EQ(prefs.GetInt(keys::kTotalGames), 20);
  EXPECT_EQ(prefs.GetInt(keys::kTotalScore), scores);
  EXPECT_EQ(prefs.GetInt(keys::kHighScore), best);
  EXPECT_EQ(prefs.GetInt(keys::kCoins), coins);  // the popup banks every run's coins
  EXPECT_EQ(prefs.GetInt(keys::kHowTo), 1);      // the first run went through the how-to-play screen
  // Every run ended by the one miss the bot chose, never by a crash.
  EXPECT_EQ(prefs.GetInt(keys::kLeftBrain) + prefs.GetInt(keys::kRightBrain), 20);
}

// One session at a time: the registry of managers is the one global of the game.
std::vector<ordered_json> PlayFresh(int runs, std::uint32_t seed) {
  Scenario s(WithInput(InputMethod::MouseInput, seed));
  return Play(s, runs);
}

TEST(Bot, TheSameSeedPlaysTheSameGame) {
  const auto first = PlayFresh(3, 5);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first, PlayFresh(3, 5));
  EXPECT_NE(first, PlayFresh(3, 6));
}

class BotInput : public ::testing::TestWithParam<InputMethod> {};

TEST_P(BotInput, SteersWithTheMethodTheSessionReads) {
  Scenario s(WithInput(GetParam(), 11));
  const auto lines = Play(s, 3);
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_GE(l["score"].get<int>(), kCap) << l.dump();
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, BotInput,
                         ::testing::Values(InputMethod::KeyboardInput, InputMethod::MouseInput,
                                           InputMethod::TouchInput));

// The command line prints exactly one line per run on standard output.
std::vector<std::string> RunProgram(const std::string& arguments, int& status) {
  TempFolder folder;
  const std::string command = std::string(LANEWISE_BINARY) + " --headless --bot " + arguments + " --data-dir '" +
                              folder.path().string() + "' 2>/dev/null";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  status = pclose(pipe);
  return lines;
}

TEST(BotCommandLine, OneSummaryLinePerRun) {
  int status = -1;
  const auto lines = RunProgram("--runs 3 --seed 2 --bot-max-score 20", status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto l = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(l["run"], i + 1);
    EXPECT_EQ(l["TotalGames"], i + 1);
  }
}

// The long soaks: two hundred runs on a fresh install, in normal and in fast mode, each run
// played past the 59 catches that bring the road to its floor pace (fast mode starts there) and
// then ended by a pick-up the bot lets pass. They run only when asked for:
// LANEWISE_SOAK=1 ctest -L bot (or test_bot --gtest_filter=BotSoak.*).
constexpr int kSoakCap = 60;

class BotSoak : public ::testing::TestWithParam<const char*> {};

TEST_P(BotSoak, TwoHundredRunsAtTheFloorPaceEveryOneCounted) {
  if (!std::getenv("LANEWISE_SOAK")) GTEST_SKIP() << "set LANEWISE_SOAK=1 to run the 200-run soak";
  int status = -1;
  const auto lines = RunProgram(
      std::string("--runs 200 --seed 1 --bot-max-score ") + std::to_string(kSoakCap) + GetParam(), status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 200u);
  int reachedTheFloor = 0;
  for (const std::string& line : lines) reachedTheFloor += nlohmann::json::parse(line)["score"].get<int>() >= 59;
  EXPECT_EQ(reachedTheFloor, 200);
  EXPECT_EQ(nlohmann::json::parse(lines.back())["TotalGames"], 200);
}

INSTANTIATE_TEST_SUITE_P(Modes, BotSoak, ::testing::Values("", " --bot-fast"),
                         [](const ::testing::TestParamInfo<const char*>& mode) {
                           return std::string(*mode.param ? "Fast" : "Normal");
                         });

}  // namespace
}  // namespace lw::testing
