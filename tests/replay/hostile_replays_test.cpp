// Replay files and command lines the game did not expect: each gets a clear answer and an exit
// code, quickly, and a recording shares nothing private.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "app/replay_format.h"
#include "proof/game_process.h"
#include "proof/isolation.h"
#include "proof/play.h"
#include "support/scenario.h"

namespace lw {
namespace {

// Feeds hand-written replays, fresh recordings and odd command lines to ParseReplay or to the real
// program, and checks the exit code, the output and the words of the message. Signed uses Hex to
// end a replay with a check that fits its text, so a refusal comes from the claim under test and
// not from a broken check. Replays that cannot be used end with exit code 2, an unreadable script
// with 1.
std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// A replay of `frames` frames without input, signed, that claims `digest` as its last state.
std::string Signed(const std::string& frameLines, std::uint64_t frames) {
  // `frames` goes into the "end" line as given and is not counted from `frameLines`, so the caller
  // keeps the two in step: "f 2\n" goes with 2.
  const std::string body = "lanewise-replay 2\ngame 0.1.0\nseed 1\ninput mouse\nscreen 1080 1920\nbegin\n" +
                           frameLines + "end " + std::to_string(frames) + " 0000000000000000\n";
  // The digest covers the text up to and including the newline of the "end" line, so the body has
  // to be complete before it is taken.
  return body + "check " + Hex(ReplayDigest(body)) + "\n";
}

TEST(HostileReplays, TheFrameCountIsBoundedToAWeekOfGameTime) {
  struct Case {
    const char* name;
    std::string lines;
    std::uint64_t frames;
    bool accepted;
  };
  const std::uint64_t week = kMaxReplayFrames;
  const std::vector<Case> cases{
      {"a week in one line", "f " + std::to_string(week) + "\n", week, true},
      {"one frame more", "f " + std::to_string(week + 1) + "\n", week + 1, false},
      {"a week and a frame over two lines", "f " + std::to_string(week) + "\nf 1 k=Left\n", week + 1, false},
      {"a million million frames", "f 1000000000000\n", 1000000000000ull, false},
      {"a count beyond 64 bits", "f 99999999999999999999\n", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReplayParse parsed = ParseReplay(Signed(c.lines, c.frames));
    EXPECT_EQ(parsed.replay.has_value(), c.accepted) << parsed.error;
    // The count beyond 64 bits cannot be held in `frames` and is passed as 0, so that case is
    // asked for a refusal but not for this message.
    if (!c.accepted && c.frames > week) {
      EXPECT_NE(parsed.error.find("more than a week of game time"), std::string::npos) << parsed.error;
    }
  }
  // The real program refuses at once instead of playing for months.
  testing::TempFolder folder;
  proof::WriteFile(folder.path() / "long.replay", Signed("f 1000000000000\n", 1000000000000ull));
  const proof::Ended ended = proof::RunGame({"--replay", (folder.path() / "long.replay").string()}, "", {},
                                            std::chrono::seconds(120));
  EXPECT_FALSE(ended.timedOut);
  EXPECT_EQ(ended.code, 2) << proof::Brief(ended.err);
  EXPECT_TRUE(ended.out.empty());
  EXPECT_NE(ended.err.find("more than a week of game time"), std::string::npos) << proof::Brief(ended.err);
}

TEST(HostileReplays, AnUnreadableReplayIsAClearErrorAndExitTwo) {
  testing::TempFolder folder;
  const auto locked = folder.path() / "locked.replay";
  // The content is a valid replay of two frames, so reading it is the one thing that can fail.
  proof::WriteFile(locked, Signed("f 2\n", 2));
  ::chmod(locked.c_str(), 0);
  ::chmod(folder.path().c_str(), 0755);
  struct Case {
    const char* name;
    std::filesystem::path file;
    const char* says;
    bool asNobody;  // rights that root does not heed
  };
  const std::vector<Case> cases{
      {"missing", folder.path() / "none.replay", "No such file", false},
      {"a folder", folder.path(), "it is a folder", false},
      {"no read rights", locked, "permission denied", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    proof::GameProcess::Options options;
    // Root reads a file whatever its permission bits say, so this case has the child give up its
    // rights first; otherwise the locked file would open in a test run by root.
    if (c.asNobody) options.inChild = proof::BecomeNobody;
    const proof::Ended ended = proof::RunGame({"--replay", c.file.string()}, "", options);
    // The child reports by this exit code that it could not change its user; the case then proves
    // nothing and is passed over instead of failing.
    if (c.asNobody && ended.exited && ended.code == proof::kSkipped) continue;  // cannot give up root here
    ASSERT_TRUE(ended.exited) << "killed by signal " << ended.code << "\n" << proof::Brief(ended.err);
    EXPECT_EQ(ended.code, 2) << proof::Brief(ended.err);
    EXPECT_TRUE(ended.out.empty());
    EXPECT_NE(ended.err.find("cannot read the replay " + c.file.string() + ": " + c.says), std::string::npos)
        << proof::Brief(ended.err);
  }
}

TEST(HostileReplays, ARecordingKeepsAPlaceholderForTheTokenAndOnlyTheWritesThatChangedSomething) {
  testing::TempFolder folder;
  const auto file = folder.path() / "token.replay";
  // HowTo gets the value it already has, and Coins goes through 5 and 0 to 7 with no frame between
  // the writes. Of these four writes the recording should keep one line, "set Coins 7".
  const proof::Ended recorded = proof::RunGame(
      {"--headless", "--data-dir", (folder.path() / "data").string(), "--record", file.string()},
      "set FirstOpen 1\nset HowTo 1\nframes 2\nservice token SECRET-4242\nframes 2\n"
      "set HowTo 1\nset Coins 5\nset Coins 0\nset Coins 7\nframes 1\nquit\n");
  ASSERT_EQ(recorded.code, 0) << proof::Brief(recorded.err);
  const std::string text = proof::ReadFile(file);
  EXPECT_EQ(text.find("SECRET-4242"), std::string::npos) << "the token went into a file made to be shared";
  EXPECT_NE(text.find("service token token-not-recorded\n"), std::string::npos) << text;
  std::vector<std::string> sets;
  for (const std::string& line : proof::SplitLines(text))
    if (line.rfind("set ", 0) == 0) sets.push_back(line);
  // HowTo written again with its own value changes nothing; Coins ends at 7 whatever came between.
  EXPECT_EQ(sets, (std::vector<std::string>{"set FirstOpen 1", "set HowTo 1", "set Coins 7"}));
  const proof::Ended replayed = proof::RunGame({"--replay", file.string()});
  EXPECT_EQ(replayed.code, 0) << proof::Brief(replayed.err);
}

TEST(HostileReplays, OptionsThatCannotApplyAreSaidOrRefused) {
  testing::TempFolder folder;
  const auto file = folder.path() / "short.replay";
  ASSERT_EQ(proof::RunGame({"--headless", "--seed", "4", "--data-dir", (folder.path() / "data").string(), "--record",
                            file.string()},
                           "frames 3\nquit\n")
                .code,
            0);
  // The recording was made with seed 4. A different seed on the command line is not an error: the
  // replay runs to exit code 0 and the message names both seeds.
  const proof::Ended seeded = proof::RunGame({"--replay", file.string(), "--seed", "9"});
  EXPECT_EQ(seeded.code, 0) << proof::Brief(seeded.err);
  EXPECT_NE(seeded.err.find("--seed 9 is not used: a replay plays with the seed it was recorded with (4)"),
            std::string::npos)
      << proof::Brief(seeded.err);

  const proof::Ended script = proof::RunGame(
      {"--headless", "--data-dir", (folder.path() / "data").string(), "--script", folder.path().string()});
  EXPECT_EQ(script.code, 1);
  EXPECT_TRUE(script.out.empty());
  EXPECT_NE(script.err.find("cannot read the script " + folder.path().string() + ": it is a folder"), std::string::npos)
      << proof::Brief(script.err);
}

TEST(HostileReplays, FoldersThatKilledReplaysLeftAreClearedAway) {
  const auto temp = std::filesystem::temp_directory_path();
  // A process id that is surely gone: a child that has ended and been waited for.
  const pid_t gone = ::fork();
  // _exit skips the exit handlers and the flushing of buffers that the child inherited from the
  // test process; a plain exit could print the test's pending output twice.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  // The folder name carries the process id of its owner. `left` names the child that has ended,
  // `live` this test, which runs throughout, so the replay below must remove the first and spare
  // the second.
  const auto left = temp / ("lanewise-replay-" + std::to_string(gone) + "-test01");
  const auto live = temp / ("lanewise-replay-" + std::to_string(::getpid()) + "-test02");
  for (const auto& folder : {left, live}) {
    std::filesystem::create_directories(folder);
    proof::WriteFile(folder / "lanewise.db", "x");
  }
  testing::TempFolder folder;
  const auto file = folder.path() / "short.replay";
  ASSERT_EQ(proof::RunGame({"--headless", "--data-dir", (folder.path() / "data").string(), "--record", file.string()},
                           "frames 1\nquit\n")
                .code,
            0);
  EXPECT_EQ(proof::RunGame({"--replay", file.string()}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(left)) << "a killed replay's folder stayed";
  EXPECT_TRUE(std::filesystem::exists(live)) << "the folder of a replay still running went";
  // With an error code remove_all does not throw, even when the replay has already removed `left`.
  std::error_code ec;
  std::filesystem::remove_all(left, ec);
  std::filesystem::remove_all(live, ec);
}

}  // namespace
}  // namespace lw
