#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "backends/sqlite/sqlite_store.h"
#include "sqlite/store_test_support.h"

namespace lw {
namespace {

using test::LogRecorder;
using test::ReadBytes;
using test::TempFolder;

constexpr int kSkip = 77;

// Checks that opening `db` falls back to a store in memory with one clear line. Returns what went
// wrong, or "" (it may run in a child process, where gtest's own checks would be lost).
std::string ExpectFallBack(const std::filesystem::path& db) {
  LogRecorder log;
  SqliteStore::OpenResult result = SqliteStore::Open(db);
  if (result.saved) return "the store claims to save";
  if (dynamic_cast<MemoryStore*>(result.store.get()) == nullptr) return "no MemoryStore to fall back to";
  if (log.errors.size() != 1 || log.errors[0] != result.error) return "expected exactly the one error line";
  if (result.error.find("will not be saved this session") == std::string::npos) return "unclear line: " + result.error;
  if (!result.movedTo.empty()) return "moved a file it only could not write";
  result.store->SetInt("Coins", 4);
  if (!result.store->Commit() || result.store->GetInt("Coins") != 4) return "the fallback store does not keep values";
  return "";
}

// Root writes through permission bits, so the check runs in a child that gives up root first.
std::string RunUnprivileged(const std::function<std::string()>& check, bool& skipped) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) {
      _exit(kSkip);
    }
    const std::string failure = check();
    if (!failure.empty() && write(pipeFds[1], failure.data(), failure.size()) < 0) _exit(2);
    _exit(failure.empty() ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string failure;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    failure.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  skipped = WIFEXITED(status) && WEXITSTATUS(status) == kSkip;
  if (!skipped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && failure.empty()) return "the check crashed";
  return failure;
}

TEST(UnwritableFolder, NewFileFallsBackToMemory) {
  TempFolder folder;
  std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
  bool skipped = false;
  EXPECT_EQ(RunUnprivileged([&] { return ExpectFallBack(folder.db()); }, skipped), "");
  if (skipped) GTEST_SKIP() << "cannot give up root here, so no folder is unwritable";
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A file from an earlier session in a folder that has since become read-only: SQLite could not
// keep its log beside it, so it is not used, and it is left exactly as it was.
TEST(UnwritableFolder, ExistingFileIsLeftAlone) {
  TempFolder folder;
  SqliteStore::Open(folder.db()).store->SetInt("Coins", 9);
  std::filesystem::permissions(folder.db(), std::filesystem::perms(0666));
  const std::string bytes = ReadBytes(folder.db());
  std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
  bool skipped = false;
  EXPECT_EQ(RunUnprivileged([&] { return ExpectFallBack(folder.db()); }, skipped), "");
  if (skipped) GTEST_SKIP() << "cannot give up root here, so no folder is unwritable";
  EXPECT_EQ(ReadBytes(folder.db()), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(UnwritableFolder, FolderThatIsAFileFallsBackToMemory) {
  TempFolder folder;
  test::WriteBytes(folder.path() / "not-a-folder", "x");
  EXPECT_EQ(ExpectFallBack(folder.path() / "not-a-folder" / "lanewise.db"), "");
}

}  // namespace
}  // namespace lw
