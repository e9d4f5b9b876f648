// Input no player writes: console lines that overflow what they point at, inputs without end,
// and laying objects without end. Each is refused with an error line, in bounded time and memory,
// and the game goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "proof/game_process.h"
#include "proof/play.h"
#include "support/scenario.h"

namespace lw {
namespace {

// The largest resident memory of any child waited for so far, in bytes.
long PeakOfChildren() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss * 1024;
}

// The answers that are errors.
int Errors(const std::string& out) {
  int errors = 0;
  for (const std::string& line : proof::SplitLines(out))
    errors += nlohmann::json::parse(line, nullptr, false).contains("error");
  return errors;
}

TEST(HostileInputs, IndexesBeyondAnyListAreAnErrorLine) {
  testing::TempFolder folder;
  const proof::Ended ended = proof::RunGame(
      {"--headless", "--data-dir", folder.path().string()},
      "wait-until /cars/99999999999999999999 1\nwait-until /road/18446744073709551615 1\nframes 1\nquit\n");
  ASSERT_TRUE(ended.exited) << "ended by signal " << ended.code;
  EXPECT_EQ(ended.code, 0);
  EXPECT_EQ(Errors(ended.out), 2) << ended.out;
  EXPECT_NE(ended.out.find("\"ok\":\"frames\""), std::string::npos) << "the game did not go on";
}

// A token given with a word too many is refused without repeating it.
TEST(HostileInputs, ARefusedTokenIsNotEchoed) {
  testing::TempFolder folder;
  const proof::Ended ended = proof::RunGame({"--headless", "--data-dir", folder.path().string()},
                                            "service token SECRET-TOKEN-42 extra\nquit\n");
  EXPECT_EQ(Errors(ended.out), 1) << ended.out;
  EXPECT_EQ(ended.out.find("SECRET-TOKEN-42"), std::string::npos) << ended.out;
  EXPECT_EQ(ended.err.find("SECRET-TOKEN-42"), std::string::npos) << ended.err;
}

// Inputs without end: each refused at its start, in bounded memory.
TEST(HostileInputs, EndlessInputsCostBoundedMemory) {
  testing::TempFolder folder;
  const std::filesystem::path sparse = folder.path() / "sparse.replay";
  proof::WriteFile(sparse, "");
  std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30);
  const std::filesystem::path large = folder.path() / "large.replay";
  proof::WriteFile(large, "lanewise-replay 2\n");
  std::filesystem::resize_file(large, (std::uintmax_t{1} << 30) + 4096);
  const std::string data = (folder.path() / "data").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::filesystem::path input;
  };
  const std::vector<Case> cases{
      {"--replay /dev/zero", {"--replay", "/dev/zero"}, {}},
      {"a 1 GiB replay of zeros", {"--replay", sparse.string()}, {}},
      {"a replay larger than a replay can be", {"--replay", large.string()}, {}},
      {"--script /dev/zero", {"--headless", "--data-dir", data, "--script", "/dev/zero"}, {}},
      {"a console line without end", {"--headless", "--data-dir", data}, "/dev/zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    proof::GameProcess::Options options;
    options.inputFile = c.input;
    proof::GameProcess game(c.args, options);
    const proof::Ended ended = game.Wait(std::chrono::seconds(60));
    ASSERT_FALSE(ended.timedOut);
    EXPECT_TRUE(ended.exited) << "ended by signal " << ended.code;
    EXPECT_TRUE(ended.code != 0 || Errors(ended.out) == 1) << ended.out << ended.err;
    EXPECT_LT(PeakOfChildren(), 256L << 20) << "memory grew with the input";
  }
}

// Laying objects without end: at most one a lane between two frames, and no more on the road than
// a real run ever holds, so that a replay of a million `lay` lines costs no more than a run.
TEST(HostileInputs, LayingIsBoundedByWhatTheSpawnerCouldDrop) {
  testing::TempFolder folder;
  std::string input = "set FirstOpen 1\nset HowTo 1\nwait 0.5\npress ContinueButton.OnClickContinueButton\n";
  for (int i = 0; i < 10; ++i) input += "lay COINS LL\n";
  for (int frame = 0; frame < 100; ++frame) input += "lay COINS LR\nlay COINS RL\nframes 1\n";
  input += "dump\nquit\n";
  const proof::Ended ended = proof::RunGame({"--headless", "--data-dir", folder.path().string()}, input);
  ASSERT_TRUE(ended.exited);
  EXPECT_EQ(ended.code, 0);
  const auto lines = proof::SplitLines(ended.out);
  int sameFrame = 0, full = 0;
  for (const std::string& line : lines) {
    sameFrame += line.find("a frame must pass first") != std::string::npos;
    full += line.find("more than any run lays at once") != std::string::npos;
  }
  EXPECT_EQ(sameFrame, 9) << "one lay a lane between two frames";
  EXPECT_GT(full, 0) << "the road took objects without end";
  const auto dump = nlohmann::json::parse(lines.at(lines.size() - 2));
  EXPECT_LE(dump["road"].size(), 64u);
}

}  // namespace
}  // namespace lw
