#include "backends/sqlite/sqlite_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <thread>

#include "sqlite/store_test_support.h"

namespace lw {
namespace {

using test::LogRecorder;
using test::RawDb;
using test::TempFolder;

std::unique_ptr<KeyValueStore> OpenSaved(const std::filesystem::path& path, SqliteStore::Options options = {}) {
  SqliteStore::OpenResult result = SqliteStore::Open(path, options);
  EXPECT_TRUE(result.saved) << result.error;
  EXPECT_TRUE(result.error.empty()) << result.error;
  return std::move(result.store);
}

TEST(SqliteStore, ValuesSurviveAReopen) {
  TempFolder folder;
  const std::map<std::string, std::int32_t> expected = {
      {"Coins", -42},
      {"coins", 7},  // keys are case-sensitive
      {"HighScore", std::numeric_limits<std::int32_t>::max()},
      {"LeftBrain", std::numeric_limits<std::int32_t>::min()},
      {"Road", 0},
  };
  {
    auto store = OpenSaved(folder.db());
    EXPECT_TRUE(store->All().empty());
    for (const auto& [key, value] : expected) store->SetInt(key, value);
    store->SetInt("Road", 3);
    ASSERT_TRUE(store->Commit());
    // Left pending on purpose: closing the store must write it.
    store->SetInt("Road", 0);
  }
  auto store = OpenSaved(folder.db());
  EXPECT_EQ(store->All(), expected);
  EXPECT_TRUE(store->HasKey("Road"));
  EXPECT_FALSE(store->HasKey("ROAD"));
  EXPECT_EQ(store->GetInt("Never"), 0);
}

TEST(SqliteStore, WritesReachTheDiskOnlyAtCommit) {
  TempFolder folder;
  auto store = OpenSaved(folder.db());
  store->SetInt("Coins", 5);
  EXPECT_EQ(store->GetInt("Coins"), 5);  // the frame sees its own write

  RawDb other(folder.db());
  EXPECT_EQ(other.Value("Coins"), std::nullopt);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(other.Value("Coins"), 5);
}

TEST(SqliteStore, ACrashLosesOnlyWhatWasNotCommitted) {
  TempFolder folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteStore::Open(folder.db()).store;
    store->SetInt("Coins", 10);
    store->SetInt("FirstOpen", 1);
    store->Commit();
    store->SetInt("Coins", 99);
    store->SetInt("HighScore", 12);
    _exit(0);  // no destructor runs, as in a crash
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));

  auto store = OpenSaved(folder.db());
  EXPECT_EQ(store->All(), (std::map<std::string, std::int32_t>{{"Coins", 10}, {"FirstOpen", 1}}));
}

// A commit that fails half-way (here a trigger refuses one key) leaves none of its keys on disk,
// logs once however often it is retried, and lands whole once the refusal goes away.
TEST(SqliteStore, ACommitLandsWholeOrNotAtAll) {
  TempFolder folder;
  LogRecorder log;
  auto store = OpenSaved(folder.db());
  store->SetInt("X", 1);
  ASSERT_TRUE(store->Commit());

  RawDb other(folder.db());
  ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key LIKE 'Refused%' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
            "");
  // Written in key order: "A" and "B" go in before the refused key, "X" and "Z" after it.
  for (const auto& [key, value] :
       std::map<std::string, std::int32_t>{{"A", 1}, {"B", 2}, {"Refused", 3}, {"X", 4}, {"Z", 5}}) {
    store->SetInt(key, value);
  }
  EXPECT_FALSE(store->Commit());
  EXPECT_FALSE(store->Commit());
  for (const char* key : {"A", "B", "Refused", "Z"}) EXPECT_EQ(other.Value(key), std::nullopt) << key;
  EXPECT_EQ(other.Value("X"), 1);
  EXPECT_EQ(store->GetInt("X"), 4);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("refused"), std::string::npos) << log.errors[0];

  ASSERT_EQ(other.Exec("DROP TRIGGER refuse"), "");
  ASSERT_TRUE(store->Commit());
  for (const auto& [key, value] :
       std::map<std::string, std::int64_t>{{"A", 1}, {"B", 2}, {"Refused", 3}, {"X", 4}, {"Z", 5}}) {
    EXPECT_EQ(other.Value(key), value) << key;
  }

  // After a success in between, the next failure is worth a line of its own.
  ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'again'); END"),
            "");
  store->SetInt("Y", 1);
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(log.errors.size(), 2u);
  ASSERT_EQ(other.Exec("DROP TRIGGER refuse"), "");
}

// Another connection holding the write lock stands in for a second copy of the game: a commit
// with nothing to write does not notice it, one with writes fails and keeps them for later.
TEST(SqliteStore, NothingPendingMeansNoDiskAccess) {
  TempFolder folder;
  SqliteStore::Options options;
  options.busyTimeoutMs = 10;
  auto store = OpenSaved(folder.db(), options);
  store->SetInt("Road", 1);
  ASSERT_TRUE(store->Commit());

  RawDb other(folder.db());
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
  EXPECT_TRUE(store->Commit());
  store->SetInt("Road", 1);  // the value it already holds
  EXPECT_TRUE(store->Commit());

  store->SetInt("Road", 2);
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(dynamic_cast<SqliteStore&>(*store).PendingCount(), 1u);

  ASSERT_EQ(other.Exec("INSERT INTO preferences VALUES('Coins', 8); COMMIT"), "");
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(other.Value("Road"), 2);
  EXPECT_EQ(other.Value("Coins"), 8);  // the other writer's row is untouched
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// Another program holding the database's write lock for as long as it likes: with the writer
// thread the frame's commit returns at once (were it to wait, with a busy timeout of an hour this
// test would hang), the frames' writes wait in order, and each lands whole once the lock goes.
TEST(SqliteStoreWriter, AnotherProgramsLockNeverHoldsUpACommit) {
  test::TempFolder folder;
  SqliteStore::Options options;
  options.background = true;
  options.busyTimeoutMs = 3'600'000;
  {
    auto opened = SqliteStore::Open(folder.db(), options);
    ASSERT_TRUE(opened.saved) << opened.error;
    opened.store->SetInt("Coins", 4000);
    opened.store->Commit();
    ASSERT_TRUE(opened.store->Flush());
  }
  auto opened = SqliteStore::Open(folder.db(), options);
  KeyValueStore& store = *opened.store;
  test::RawDb other(folder.db());
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
  for (const auto& [coins, pack] : std::vector<std::pair<int, int>>{{3750, 2}, {3250, 3}}) {
    store.SetInt("Coins", coins);
    store.SetInt("BUY" + std::to_string(pack), 1);
    store.Commit();
    EXPECT_EQ(store.GetInt("Coins"), coins) << "reads see the frame's writes at once";
  }
  EXPECT_EQ(other.Value("BUY2"), std::nullopt);
  ASSERT_EQ(other.Exec("COMMIT"), "");
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(other.Value("Coins"), 3250);
  EXPECT_EQ(other.Value("BUY2"), 1);
  EXPECT_EQ(other.Value("BUY3"), 1);
}

// A writer that leaves time between its syncs: frames committed while it waits land together in
// its next transaction, each whole, later values winning, keys of the earlier frames kept. A
// Flush() and the end of the store cut the wait short (with an hour between syncs, this test would
// hang if either waited), and without them the waiting frames still land on their own.
TEST(SqliteStoreWriter, FramesWaitingBetweenSyncsLandTogetherAndNothingWaitsForTheSpacing) {
  test::TempFolder folder;
  SqliteStore::Options options;
  options.background = true;
  options.syncSpacingMs = 3'600'000;
  std::unique_ptr<test::RawDb> look;
  {
    auto opened = SqliteStore::Open(folder.db(), options);
    ASSERT_TRUE(opened.saved) << opened.error;
    look = std::make_unique<test::RawDb>(folder.db());
    test::RawDb& other = *look;
    KeyValueStore& store = *opened.store;
    store.SetInt("Coins", 4000);
    store.Commit();  // the writer's first transaction: nothing to wait for
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(other.Value("Coins"), 4000);
    store.Commit();  // a frame that wrote nothing
    const std::vector<std::vector<std::pair<std::string, std::int32_t>>> frames = {
        {{"Coins", 3750}, {"BUY2", 1}}, {{"Coins", 3250}, {"BUY3", 1}}, {{"Road", 2}}};
    for (const auto& frame : frames) {
      for (const auto& [key, value] : frame) store.SetInt(key, value);
      store.Commit();
    }
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(other.Value("Coins"), 3250);
    EXPECT_EQ(other.Value("BUY2"), 1);
    EXPECT_EQ(other.Value("BUY3"), 1);
    EXPECT_EQ(other.Value("Road"), 2);
    store.SetInt("Coins", 3000);
    store.Commit();
  }  // the end writes the last frame at once too
  test::RawDb& other = *look;
  EXPECT_EQ(other.Value("Coins"), 3000);

  options.syncSpacingMs = 20;
  auto opened = SqliteStore::Open(folder.db(), options);
  ASSERT_TRUE(opened.saved) << opened.error;
  for (const std::int32_t coins : {2900, 2800}) {
    opened.store->SetInt("Coins", coins);
    opened.store->Commit();
  }
  // No Flush: the writer gets to it once its wait is over (polled, for a slow machine).
  for (int i = 0; i < 1000 && other.Value("Coins") != 2800; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(other.Value("Coins"), 2800);
}

// At start-up the same lock leaves the save loaded and the session saving once it can.
TEST(SqliteStoreWriter, ALockAtStartUpLoadsTheSaveAndSavesLater) {
  test::TempFolder folder;
  SqliteStore::Open(folder.db()).store->SetInt("Coins", 77);
  test::RawDb other(folder.db());
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
  test::LogRecorder log;
  SqliteStore::Options options;
  options.background = true;
  auto opened = SqliteStore::Open(folder.db(), options);
  EXPECT_TRUE(opened.saved);
  EXPECT_EQ(opened.store->GetInt("Coins"), 77);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("another program is using it"), std::string::npos) << log.errors[0];
  opened.store->SetInt("Coins", 78);
  opened.store->Commit();
  ASSERT_EQ(other.Exec("COMMIT"), "");
  opened.store->Commit();
  EXPECT_TRUE(opened.store->Flush());
  EXPECT_EQ(other.Value("Coins"), 78);
}

}  // namespace
}  // namespace lw
