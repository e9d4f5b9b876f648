// A full disk, made anywhere: an SQLite VFS in front of the real one refuses every write that
// would make a file longer than a limit, with SQLITE_FULL, as a disk without room does. Writes
// within what a file already holds go through (the disk has those blocks).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <limits>

#include "backends/sqlite/sqlite_store.h"
#include "proof/saved_db.h"
#include "sqlite/store_test_support.h"

namespace lw {
namespace {

using test::LogRecorder;
using test::TempFolder;

// The number of bytes a file may grow to; the largest value means room enough.
std::atomic<sqlite3_int64> gRoom{std::numeric_limits<sqlite3_int64>::max()};

struct FullFile {
  sqlite3_file base;
  sqlite3_file* real;  // right behind this struct, in the same allocation
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FullFile*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 at) {
  return Real(f)->pMethods->xRead(Real(f), out, amount, at);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 at) {
  sqlite3_int64 size = 0;
  if (Real(f)->pMethods->xFileSize(Real(f), &size) != SQLITE_OK) return SQLITE_IOERR_WRITE;
  if (at + amount > size && at + amount > gRoom.load()) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), data, amount, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }

// Memory-mapped reads would pass writes by; version 2 of the methods has none.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

sqlite3_vfs gFullVfs;
sqlite3_vfs* gRealVfs = nullptr;

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<FullFile*>(file);
  wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
  std::memset(wrapper->real, 0, static_cast<std::size_t>(gRealVfs->szOsFile));
  const int rc = gRealVfs->xOpen(gRealVfs, name, wrapper->real, flags, outFlags);
  wrapper->base.pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
  return rc;
}

// Installs the VFS as SQLite's default for the life of the test program.
struct FullDiskVfs : testing::Environment {
  void SetUp() override {
    gRealVfs = sqlite3_vfs_find(nullptr);
    gFullVfs = *gRealVfs;
    gFullVfs.zName = "lanewise-full-disk";
    gFullVfs.szOsFile = static_cast<int>(sizeof(FullFile)) + gRealVfs->szOsFile;
    gFullVfs.xOpen = Open;
    gFullVfs.pAppData = nullptr;
    ASSERT_EQ(sqlite3_vfs_register(&gFullVfs, 1), SQLITE_OK);
  }
};
const auto* const kVfs = testing::AddGlobalTestEnvironment(new FullDiskVfs);

// No room beyond what the files hold now, for the life of the object.
struct NoRoom {
  NoRoom() { gRoom = 0; }
  ~NoRoom() { gRoom = std::numeric_limits<sqlite3_int64>::max(); }
};

std::map<std::string, std::int32_t> Purchase(int coins, int pack) {
  return {{"Coins", coins}, {"BUY" + std::to_string(pack), 1}};
}

// Commits fail with the real cause named once; what was saved before stays whole, nothing is
// half written, and the waiting writes land once there is room again.
TEST(FullDisk, WritesWaitForRoomAndLandWhole) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "writer thread" : "writes at once");
    TempFolder folder;
    SqliteStore::Options options;
    options.background = background;
    LogRecorder log;
    auto opened = SqliteStore::Open(folder.db(), options);
    ASSERT_TRUE(opened.saved) << opened.error;
    KeyValueStore& store = *opened.store;
    store.SetInt("Coins", 4000);
    ASSERT_TRUE(store.Commit());
    ASSERT_TRUE(store.Flush());
    {
      NoRoom full;
      // Three frames, each a purchase; none may land in part.
      for (const auto& [coins, pack] : std::vector<std::pair<int, int>>{{3750, 2}, {3250, 3}, {2750, 4}}) {
        for (const auto& [key, value] : Purchase(coins, pack)) store.SetInt(key, value);
        store.Commit();
      }
      EXPECT_FALSE(store.Flush());
      EXPECT_FALSE(store.Saving()) << "the menu's mark shows while commits fail";
      test::RawDb other(folder.db());
      EXPECT_EQ(other.Value("Coins"), 4000);
      for (const char* pack : {"BUY2", "BUY3", "BUY4"}) EXPECT_EQ(other.Value(pack), std::nullopt) << pack;
      EXPECT_EQ(store.GetInt("Coins"), 2750) << "the game goes on with what it has in memory";
      ASSERT_EQ(log.errors.size(), 1u);
      EXPECT_NE(log.errors[0].find("the disk is full"), std::string::npos) << log.errors[0];
    }
    // Room again: the next commit writes everything that waited.
    store.Commit();
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Saving());
    test::RawDb other(folder.db());
    EXPECT_EQ(other.Value("Coins"), 2750);
    for (const char* pack : {"BUY2", "BUY3", "BUY4"}) EXPECT_EQ(other.Value(pack), 1) << pack;
    EXPECT_EQ(log.errors.size(), 1u);
    ASSERT_FALSE(log.infos.empty());
    EXPECT_NE(log.infos.back().find("works again"), std::string::npos) << log.infos.back();
  }
}

// A full disk at start-up: the save is read whole, the player is told that it cannot be written
// now and why, and the session keeps trying.
TEST(FullDisk, AtStartUpTheSaveIsLoadedAndThePlayerTold) {
  TempFolder folder;
  {
    auto store = SqliteStore::Open(folder.db()).store;
    store->SetInt("Coins", 4321);
    store->SetInt("BUY5", 1);
  }
  LogRecorder log;
  NoRoom full;
  SqliteStore::Options options;
  options.background = true;
  auto opened = SqliteStore::Open(folder.db(), options);
  EXPECT_EQ(opened.store->GetInt("Coins"), 4321);
  EXPECT_EQ(opened.store->GetInt("BUY5"), 1);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("the disk is full"), std::string::npos) << log.errors[0];
  EXPECT_FALSE(opened.notice.empty());
  EXPECT_EQ(opened.notice.Line(), log.errors[0]);
  EXPECT_TRUE(opened.movedTo.empty()) << "a full disk is no damage";
}

// A damaged save on a disk with no room for its repair: the damaged file stays where it is, its
// readable values are played this session, and the launch that has room repairs it with them.
TEST(FullDisk, ADamagedSaveWaitsForRoomToBeRepaired) {
  TempFolder folder;
  {
    auto store = SqliteStore::Open(folder.db()).store;
    store->SetInt("Coins", 4321);
    store->SetInt("BUY5", 1);
    store->SetInt("HighScore", 9);
  }
  test::RawDb(folder.db()).Exec("UPDATE preferences SET value = 'lots' WHERE key = 'HighScore'");
  const std::string damaged = test::ReadBytes(folder.db());
  {
    LogRecorder log;
    NoRoom full;
    SqliteStore::Options options;
    options.background = true;
    auto opened = SqliteStore::Open(folder.db(), options);
    EXPECT_FALSE(opened.saved);
    EXPECT_EQ(opened.store->GetInt("Coins"), 4321);
    EXPECT_NE(opened.notice.Line().find("the disk is full"), std::string::npos) << opened.notice.Line();
    EXPECT_NE(opened.notice.Line().find(kNotSavedThisSession), std::string::npos) << opened.notice.Line();
    EXPECT_EQ(test::ReadBytes(folder.db()), damaged) << "the damaged file was not left as it was";
    EXPECT_EQ(proof::DamagedCopies(folder.path()), 0);
  }
  auto opened = SqliteStore::Open(folder.db());
  ASSERT_TRUE(opened.saved) << opened.error;
  EXPECT_FALSE(opened.movedTo.empty());
  EXPECT_EQ(opened.store->GetInt("Coins"), 4321);
  EXPECT_EQ(opened.store->GetInt("BUY5"), 1);
  EXPECT_EQ(test::RawDb(folder.db()).Value("Coins"), 4321);
}

// Killed while the disk is full and commits wait: the file is whole and holds the last commit
// that landed.
TEST(FullDisk, AKillWhileWaitingLeavesTheLastCommitThatLanded) {
  TempFolder folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteStore::Options options;
    options.background = true;
    auto store = SqliteStore::Open(folder.db(), options).store;
    store->SetInt("Coins", 4000);
    store->Commit();
    store->Flush();
    gRoom = 0;
    for (const auto& [key, value] : Purchase(3750, 2)) store->SetInt(key, value);
    store->Commit();
    store->Flush();
    _exit(0);  // no destructor runs, as in a crash
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const proof::SavedDb look = proof::LookAtDb(folder.db());
  EXPECT_EQ(look.integrity, "ok") << look.error;
  EXPECT_EQ(look.Get("Coins"), 4000);
  EXPECT_EQ(look.Get("BUY2", -1), -1);
}

}  // namespace
}  // namespace lw
