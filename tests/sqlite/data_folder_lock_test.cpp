#include "backends/sqlite/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sqlite/store_test_support.h"

namespace lw {
namespace {

using test::TempFolder;

// flock belongs to an open file description, so a second TryAcquire in this process is refused
// exactly like a second copy of the game would be.
TEST(DataFolderLock, RefusesASecondHolderUntilTheFirstLetsGo) {
  TempFolder folder;
  auto first = DataFolderLock::TryAcquire(folder.path());
  ASSERT_EQ(first.status, DataFolderLock::Status::Acquired) << first.error;
  ASSERT_NE(first.lock, nullptr);

  auto second = DataFolderLock::TryAcquire(folder.path());
  EXPECT_EQ(second.status, DataFolderLock::Status::HeldElsewhere);
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_EQ(second.error, "another copy of Lanewise is using " + folder.path().string());

  first.lock.reset();
  EXPECT_EQ(DataFolderLock::TryAcquire(folder.path()).status, DataFolderLock::Status::Acquired);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "the lock is the folder's own: nothing is made in it";
}

// A copy that dies without cleaning up leaves no stale lock behind.
TEST(DataFolderLock, AnotherProcessHoldsItUntilItEnds) {
  TempFolder folder;
  int ready[2];
  int go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto held = DataFolderLock::TryAcquire(folder.path());
    const char state = held.status == DataFolderLock::Status::Acquired ? 'y' : 'n';
    char ignored;
    if (write(ready[1], &state, 1) != 1 || read(go[0], &ignored, 1) < 0) _exit(2);
    _exit(0);  // ends without releasing
  }
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'y');
  EXPECT_EQ(DataFolderLock::TryAcquire(folder.path()).status, DataFolderLock::Status::HeldElsewhere);

  ASSERT_EQ(write(go[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(DataFolderLock::TryAcquire(folder.path()).status, DataFolderLock::Status::Acquired);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

TEST(DataFolderLock, MissingFolderIsUnavailable) {
  TempFolder folder;
  auto result = DataFolderLock::TryAcquire(folder.path() / "missing");
  EXPECT_EQ(result.status, DataFolderLock::Status::Unavailable);
  EXPECT_NE(result.error.find("missing"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace lw
