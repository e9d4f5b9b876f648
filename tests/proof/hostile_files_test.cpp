// The player's other files in the data folder (the games service's scores, the messaging token,
// the logs) as bad luck or an attacker leaves them: the real game starts on them, says what is
// wrong, and neither loses what it could not read nor writes where it must not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "proof/game_process.h"
#include "proof/isolation.h"
#include "proof/play.h"
#include "proof/saved_db.h"
#include "support/scenario.h"

namespace lw {
namespace {

// Permission bits of the entry itself: lstat does not follow a symbolic link, so a link is never
// judged by its target. A failed lstat gives 0xffff, which no masked mode can equal (the largest
// is 07777), so a missing file fails every comparison with 0600.
unsigned Mode(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return 0xffff;
  return info.st_mode & 07777;
}

const std::string kScores =
    R"({"player":"Ana","leaderboards":{"LB":[{"score":37,"date":"2026-01-02"}]},"achievements":{}})";

// One row of the table. `make` prepares the folder in the test process before the launch, the two
// flags shape the child between fork and exec, and `check` looks at the folder and the output once
// the game has ended.
struct FileCase {
  const char* name;
  std::function<void(const std::filesystem::path& folder)> make;
  bool asNobody;  // rights matter: run as an ordinary user even when the tests run as root
  // Clears the child's umask, so that a file keeps exactly the mode the game asks for: one created
  // with 0666 would stay 0666, where a umask of 022 would hide part of that as 0644.
  bool wideUmask;
  // What went wrong, or "" (runs in the test process, as the tests' user).
  std::function<std::string(const std::filesystem::path& folder, const proof::Ended& ended)> check;
};

// Returns "" on success and otherwise a message naming `what`, so a `check` can return the result
// directly as its verdict.
std::string Contains(const std::string& text, const std::string& part, const char* what) {
  return text.find(part) != std::string::npos ? ""
                                              : std::string(what) + ": no \"" + part + "\" in\n" + proof::Brief(text);
}

std::vector<FileCase> FileCases() {
  const bool root = ::geteuid() == 0;
  return {
      {"games-service file without read rights, as an ordinary user",
       [](const auto& folder) {
         proof::WriteFile(folder / "games_service.json", kScores);
         ::chmod((folder / "games_service.json").c_str(), 0);
       },
       true, false,
       [](const auto& folder, const proof::Ended& ended) -> std::string {
         if (proof::ReadFile(folder / "games_service.json.damaged") != kScores) return "the unreadable scores are gone";
         return Contains(ended.err, "cannot be read (permission denied); kept as games_service.json.damaged", "stderr");
       }},
      {"games-service file without read rights, as the tests' user",
       [](const auto& folder) {
         proof::WriteFile(folder / "games_service.json", kScores);
         ::chmod((folder / "games_service.json").c_str(), 0);
       },
       false, false,
       [root](const auto& folder, const proof::Ended& ended) -> std::string {
         // Root reads through the rights, so the scores are simply there.
         const auto kept = folder / (root ? "games_service.json" : "games_service.json.damaged");
         if (proof::ReadFile(kept).find(R"("score": 37)") == std::string::npos &&
             proof::ReadFile(kept).find(R"("score":37)") == std::string::npos)
           return "the scores are not in " + kept.string();
         if (root && ended.err.find("games_service.json") != std::string::npos) return "root complained: " + ended.err;
         return "";
       }},
      {"a score beyond 64 bits",
       [](const auto& folder) {
         proof::WriteFile(folder / "games_service.json",
                          R"({"player":"Ana","leaderboards":{"LB":[{"score":1e308,"date":"2026-01-02"}]}})");
       },
       false, false,
       [](const auto& folder, const proof::Ended& ended) -> std::string {
         if (proof::ReadFile(folder / "games_service.json.damaged").find("1e308") == std::string::npos)
           return "the damaged file was not kept";
         return Contains(ended.err, "games_service.json has 1 entry that cannot be read", "stderr");
       }},
      {"a player name that forges log lines and sends terminal escapes",
       [](const auto& folder) {
         proof::WriteFile(folder / "games_service.json",
                          "{\"player\":\"Eve\\n[error] forged line\\u001b[2J\\u001b]0;owned\\u0007\"}");
       },
       false, false,
       [](const auto& folder, const proof::Ended& ended) -> std::string {
         for (const std::string& text : {ended.err, proof::ReadFile(folder / "lanewise.log")}) {
           if (text.find('\x1b') != std::string::npos || text.find('\x07') != std::string::npos)
             return "a terminal escape reached a log:\n" + proof::Brief(text);
           for (const std::string& line : proof::SplitLines(text))
             if (line.rfind("[error] forged", 0) == 0) return "a forged line:\n" + proof::Brief(text);
           if (auto bad = Contains(text, "signed in as Eve\\n[error] forged line\\x1b[2J", "log"); !bad.empty())
             return bad;
         }
         return "";
       }},
      {"the token file a link to a file elsewhere",
       [](const auto& folder) {
         proof::WriteFile(folder / "elsewhere", "not the game's\n");
         std::filesystem::create_symlink(folder / "elsewhere", folder / "messaging_token");
       },
       false, false,
       [](const auto& folder, const proof::Ended&) -> std::string {
         if (proof::ReadFile(folder / "elsewhere") != "not the game's\n") return "written through the link";
         if (std::filesystem::is_symlink(folder / "messaging_token")) return "the link is still there";
         if (Mode(folder / "messaging_token") != 0600) return "the token file is not owner-only";
         return proof::ReadFile(folder / "messaging_token").rfind("local:", 0) == 0 ? "" : "no token in its file";
       }},
      {"a wide umask, and files an older version left readable by everyone",
       [](const auto& folder) {
         for (const char* name : {"messaging_token", "analytics.jsonl"}) {
           proof::WriteFile(folder / name, std::string(name) == "messaging_token" ? "local:old\n" : "");
           ::chmod((folder / name).c_str(), 0666);
         }
       },
       false, true,
       [](const auto& folder, const proof::Ended&) -> std::string {
         for (const char* name : {"messaging_token", "analytics.jsonl", "lanewise.log", "games_service.json"}) {
           if (!std::filesystem::exists(folder / name) && std::string(name) == "games_service.json") continue;
           if (Mode(folder / name) != 0600) return std::string(name) + " is not owner-only";
         }
         return proof::ReadFile(folder / "messaging_token") == "local:old\n" ? "" : "the kept token changed";
       }},
  };
}

TEST(HostileFiles, OtherFilesAreKeptAndNeverWrittenWhereTheyMustNotBe) {
  for (const FileCase& c : FileCases()) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    // An ordinary user must be able to work in the folder that root made for it.
    ::chmod(folder.path().c_str(), 0777);
    c.make(folder.path());
    proof::GameProcess::Options options;
    const bool asNobody = c.asNobody;
    const bool wide = c.wideUmask;
    options.inChild = [asNobody, wide] {
      // Runs after the fork and survives exec, so the game inherits the cleared umask while the
      // test process keeps its own.
      if (wide) ::umask(0);
      return !asNobody || proof::BecomeNobody();
    };
    const proof::Ended ended = proof::PlayOneRun(folder.path(), options);
    // `exited` is tested first because `code` holds the signal number when a signal ended the
    // game.
    if (ended.exited && ended.code == proof::kSkipped) continue;  // cannot give up root here
    ASSERT_TRUE(ended.exited) << "killed by signal " << ended.code << "\n" << proof::Brief(ended.err);
    EXPECT_EQ(ended.code, 0) << proof::Brief(ended.err);
    EXPECT_FALSE(proof::SanitizerSpoke(ended.err)) << proof::Brief(ended.err);
    // Counts repeats of each distinct line, so a complaint printed again on every frame fails
    // while several different complaints pass.
    for (const auto& [line, times] : proof::ErrorLines(ended.err)) EXPECT_EQ(times, 1) << "said again: " << line;
    EXPECT_EQ(c.check(folder.path(), ended), "");
  }
}

// A session that ends at once still leaves the installation's token in its file, every time.
TEST(HostileFiles, TheTokenReachesItsFileHoweverShortTheSession) {
  // Each session gets a new folder, so a token left by an earlier one cannot make a later one
  // pass.
  for (int session = 0; session < 10; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    testing::TempFolder folder;
    const proof::Ended ended = proof::RunGame({"--headless", "--data-dir", folder.path().string()}, "quit\n");
    ASSERT_EQ(ended.code, 0) << proof::Brief(ended.err);
    const std::string token = proof::ReadFile(folder.path() / "messaging_token");
    EXPECT_EQ(token.rfind("local:", 0), 0u) << "no token in its file: '" << token << "'";
    EXPECT_EQ(Mode(folder.path() / "messaging_token"), 0600u);
  }
}

// No folder for temporary files (TMPDIR missing or a file) and no HOME nor XDG_CACHE_HOME: the
// game has nowhere for its cache, nor a replay for its scratch folder. A clear message and exit
// code 1 (a replay: 1 as well), never an abort.
TEST(HostileFiles, NoFolderForTemporaryFilesIsAClearError) {
  testing::TempFolder folder;
  proof::WriteFile(folder.path() / "a-file", "x");
  const std::string replay = (folder.path() / "some.replay").string();
  ASSERT_EQ(proof::RunGame({"--headless", "--data-dir", (folder.path() / "data").string(), "--record", replay},
                           "frames 2\nquit\n")
                .code,
            0);
  for (const std::string& tmpdir : {(folder.path() / "missing").string(), (folder.path() / "a-file").string()}) {
    SCOPED_TRACE("TMPDIR=" + tmpdir);
    proof::GameProcess::Options options;
    const std::string cwd = folder.path().string();
    options.inChild = [tmpdir, cwd] {
      ::unsetenv("HOME");
      ::unsetenv("XDG_CACHE_HOME");
      ::unsetenv("XDG_DATA_HOME");
      return ::setenv("TMPDIR", tmpdir.c_str(), 1) == 0 && ::chdir(cwd.c_str()) == 0;
    };
    const proof::Ended game = proof::RunGame({"--headless"}, "frames 2\nquit\n", options);
    EXPECT_TRUE(game.exited) << "ended by signal " << game.code << "\n" << game.err;
    EXPECT_EQ(game.code, 1) << game.err;
    EXPECT_NE(game.err.find("no folder for the game's cache"), std::string::npos) << game.err;
    const proof::Ended replayed = proof::RunGame({"--replay", replay}, "", options);
    EXPECT_TRUE(replayed.exited) << "ended by signal " << replayed.code << "\n" << replayed.err;
    EXPECT_EQ(replayed.code, 1) << replayed.err;
    EXPECT_NE(replayed.err.find("set TMPDIR to one"), std::string::npos) << replayed.err;
  }
}

// A FIFO in place of a file the game reads or writes would hang it (an open waits for the other
// end), and a file without end would fill its memory: each is refused at once with its reason,
// and the game plays on.
TEST(HostileFiles, FifosAndEndlessFilesNeitherHangNorFillMemory) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> make;
    const char* said;  // in an error line
  };
  const auto fifo = [](const char* name) {
    return [name](const std::filesystem::path& folder) { ::mkfifo((folder / name).c_str(), 0600); };
  };
  const std::vector<Case> cases{
      {"lanewise.log a FIFO", fifo("lanewise.log"), "lanewise.log: it is not a regular file"},
      {"games_service.json a FIFO", fifo("games_service.json"), "it is not a regular file"},
      {"messaging_token a FIFO", fifo("messaging_token"), "messaging_token cannot be read (it is not a regular file)"},
      {"analytics.jsonl a FIFO", fifo("analytics.jsonl"), "analytics.jsonl"},
      {"games_service.json.tmp a FIFO", fifo("games_service.json.tmp"), ""},
      {"games_service.json a link to /dev/zero",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_symlink("/dev/zero", folder / "games_service.json");
       },
       "symbolic link"},
      {"games_service.json a 3 GiB sparse file",
       [](const std::filesystem::path& folder) {
         std::filesystem::resize_file(
             (proof::WriteFile(folder / "games_service.json", "{"), folder / "games_service.json"), 3ull << 30);
       },
       "larger than such a file can be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    c.make(folder.path());
    const proof::Ended ended = proof::RunGame({"--headless", "--bot", "--runs", "1", "--bot-max-score", "15", "--seed",
                                               "3", "--data-dir", folder.path().string()},
                                              "", {}, std::chrono::seconds(60));
    ASSERT_FALSE(ended.timedOut) << "the game hung";
    EXPECT_TRUE(ended.exited && ended.code == 0) << proof::Brief(ended.err);
    if (*c.said != '\0') {
      EXPECT_NE(ended.err.find(c.said), std::string::npos) << proof::Brief(ended.err);
    }
    EXPECT_EQ(proof::LookAtDb(folder.path() / "lanewise.db").Get("TotalGames"), 1);
  }
}

}  // namespace
}  // namespace lw
