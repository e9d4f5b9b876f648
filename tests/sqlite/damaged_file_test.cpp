/*
 * Checks what the SQLite store does with a file it cannot use as its own: it moves the file aside,
 * starts a fresh one in the old place and carries over the values that still read. A table of
 * cases drives one parameterised test, in which each case builds its file, the store opens it, and
 * the moved copy, kept values, log line and notice are compared. Keys are made from their own
 * values, so a kept pair shows by itself whether it is right. Separate tests cover the write-ahead
 * log, an empty file and the naming of moved files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "backends/sqlite/move_aside.h"
#include "backends/sqlite/sqlite_store.h"
#include "sqlite/store_test_support.h"

namespace lw {
namespace {

using test::LogRecorder;
using test::RawDb;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The standard fixes the output of this generator for a given seed, so each run gets the same
// bytes.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The number in the key is also the value MakeSaved stores under it, which lets the test rebuild
// the key from the value.
std::string KeyName(int i) { return "Key number " + std::to_string(i) + " with a long name"; }

// A file the game itself wrote, with enough keys to span several pages.
void MakeSaved(const std::filesystem::path& db, int keys = 1) {
  // The store is closed on return, before a case cuts or edits the file.
  auto store = SqliteStore::Open(db).store;
  for (int i = 0; i < keys; ++i) store->SetInt(KeyName(i), i);
}

void Truncate(const std::filesystem::path& db, std::uintmax_t size) { std::filesystem::resize_file(db, size); }

struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path& db)> make;
  const char* reason;  // part of the logged line
  int kept = 0;        // values carried into the fresh file; -1: some, as far as the file reads
};

const DamageCase kCases[] = {
    {"RandomBytes", [](const auto& db) { WriteBytes(db, RandomBytes(4096, 7)); }, "not an SQLite database"},
    {"CutInsideTheFirstPage",
     [](const auto& db) {
       MakeSaved(db);
       // 300 bytes hold SQLite's 100-byte header but less than its smallest page of 512, so not
       // even the first page is whole.
       Truncate(db, 300);
     },
     "cut short"},
    {"CutInHalf",
     [](const auto& db) {
       MakeSaved(db, 2000);
       // How many rows survive depends on which pages lie in the first half, so this case gives no
       // exact count.
       Truncate(db, std::filesystem::file_size(db) / 2);
     },
     "", -1},
    {"AnotherProgramsDatabase",
     [](const auto& db) {
       RawDb(db).Exec("CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('x', 1.5)");
     },
     "table \"scores\""},
    {"AnotherProgramsPreferencesTable",
     [](const auto& db) { RawDb(db).Exec("CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL)"); },
     "not made by Lanewise"},
    {"ExtraColumn",
     [](const auto& db) {
       MakeSaved(db);
       RawDb(db).Exec("ALTER TABLE preferences ADD COLUMN note TEXT");
     },
     "other columns", 1},
    {"ValueOutside32Bits",
     [](const auto& db) {
       MakeSaved(db);
       // This is 2 to the power of 32. Cut to 32 bits it would read as 0, the very value key 0
       // had, so only the expected count of 0 tells a refused value from a shortened one.
       RawDb(db).Exec("UPDATE preferences SET value = 4294967296");
     },
     "32-bit"},
    {"ValueNotAnInteger",
     [](const auto& db) {
       MakeSaved(db);
       // SQLite keeps text that is no number as text even in an integer column; asked for as an
       // integer it would give 0.
       RawDb(db).Exec("UPDATE preferences SET value = 'lots'");
     },
     "not an integer"},
    {"OneBadValueAmongGoodOnes",
     [](const auto& db) {
       MakeSaved(db, 4);
       // Of the values 0 to 3 only 2 is spoilt, so three are kept.
       RawDb(db).Exec("UPDATE preferences SET value = 'lots' WHERE key = '" + KeyName(2) + "'");
     },
     "not an integer", 3},
    {"AWholeRealAmongIntegers",
     [](const auto& db) {
       MakeSaved(db, 3);
       // The column's integer affinity turns 1.0 back into the integer 1, while 7.5 stays a real.
       // Keys 1 and 2 are therefore kept and key 0 is lost.
       RawDb(db).Exec("UPDATE preferences SET value = 7.5 WHERE key = '" + KeyName(0) + "';" +
                      "UPDATE preferences SET value = 1.0 WHERE key = '" + KeyName(1) + "'");
     },
     "not an integer", 2},
    {"AnIndexOfItsOwn",
     [](const auto& db) {
       MakeSaved(db, 5);
       // The index harms no row, so all five values are kept, but a schema with something extra is
       // still not taken over.
       RawDb(db).Exec("CREATE INDEX by_value ON preferences(value)");
     },
     "index \"by_value\"", 5},
};

class DamagedFile : public testing::TestWithParam<DamageCase> {};

// The file is kept byte for byte; every value in it that still reads as an integer (and only
// those, with their own values) goes on in the fresh file, and the one log line says how many.
TEST_P(DamagedFile, IsMovedAsideWholeAndItsReadableValuesAreKept) {
  TempFolder folder;
  GetParam().make(folder.db());
  // Read before the store opens, because opening moves the file away.
  const std::string original = ReadBytes(folder.db());
  ASSERT_FALSE(original.empty());

  LogRecorder log;
  SqliteStore::OpenResult result = SqliteStore::Open(folder.db());
  ASSERT_TRUE(result.saved) << result.error;
  ASSERT_FALSE(result.movedTo.empty());
  EXPECT_EQ(result.movedTo.parent_path(), folder.path());
  EXPECT_EQ(result.movedTo.filename().string().rfind("lanewise.db.damaged-", 0), 0u) << result.movedTo;
  EXPECT_EQ(ReadBytes(result.movedTo), original);

  const auto kept = result.store->All();
  // Checked before the test adds a key of its own below, while the store holds nothing but
  // carried-over values.
  EXPECT_EQ(static_cast<std::size_t>(result.kept), kept.size());
  if (GetParam().kept >= 0) {
    EXPECT_EQ(result.kept, GetParam().kept);
  }
  for (const auto& [key, value] : kept) EXPECT_EQ(key, KeyName(value)) << "a value that was not in the file";

  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find(result.movedTo.string()), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find(GetParam().reason), std::string::npos) << log.errors[0];
  const std::string told = result.kept == 0   ? std::string("nothing in it could be read")
                           : result.kept == 1 ? std::string("1 saved value was read and kept")
                                              : std::to_string(result.kept) + " saved values were read and kept";
  EXPECT_NE(log.errors[0].find(told), std::string::npos) << log.errors[0];
  EXPECT_EQ(result.notice.lines.back(), "this session will be saved");

  // The fresh file at the old place is a working store that already holds what was kept.
  result.store->SetInt("Coins", 3);
  ASSERT_TRUE(result.store->Commit());
  // Closes the store first, so that the second open reads what is on disk.
  result.store.reset();
  auto expected = kept;
  expected["Coins"] = 3;
  EXPECT_EQ(SqliteStore::Open(folder.db()).store->All(), expected);
}

// GoogleTest builds the test names from these, so a new case needs a unique name of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

// The write-ahead log holds the newest rows of a file, so it goes along with it: the moved pair
// still opens as the database it was.
TEST(DamagedFileEdges, CompanionsTravelWithTheFile) {
  TempFolder folder;
  {
    RawDb other(folder.db());
    // Without this, closing the last connection would copy the log into the main file and delete
    // it, leaving no companion to move.
    sqlite3_db_config(other.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(other.Exec("PRAGMA journal_mode=WAL; CREATE TABLE scores(points INTEGER); INSERT INTO scores VALUES(77)"),
              "");
  }
  const std::filesystem::path wal = folder.db().string() + "-wal";
  ASSERT_TRUE(std::filesystem::exists(wal));
  const std::string walBytes = ReadBytes(wal);

  SqliteStore::OpenResult result = SqliteStore::Open(folder.db());
  ASSERT_FALSE(result.movedTo.empty());
  // SQLite finds the log by the database's name plus "-wal", so it has to take on the new name as
  // well.
  EXPECT_EQ(ReadBytes(result.movedTo.string() + "-wal"), walBytes);

  // Opened only after the bytes were compared, since using and closing this connection may fold
  // the log into the database.
  RawDb moved(result.movedTo);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(moved.get(), "SELECT points FROM scores", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 77);
  // A statement still open would keep the connection from closing.
  sqlite3_finalize(statement);
}

TEST(DamagedFileEdges, AnEmptyFileIsAnEmptyDatabase) {
  TempFolder folder;
  WriteBytes(folder.db(), "");
  LogRecorder log;
  {
    SqliteStore::OpenResult result = SqliteStore::Open(folder.db());
    ASSERT_TRUE(result.saved);
    EXPECT_TRUE(result.movedTo.empty());
    result.store->SetInt("HowTo", 1);
  }
  EXPECT_TRUE(log.errors.empty());
  // Looks through the whole folder, so a moved companion would be noticed as well as a moved
  // database.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(SqliteStore::Open(folder.db()).store->GetInt("HowTo"), 1);
}

TEST(MoveAside, AddsACounterWhenTheNameIsTaken) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "lanewise.db";
  // A fixed time gives both calls the same name to start from, which forces the clash.
  const std::time_t now = 1'700'000'000;
  std::string error;
  WriteBytes(file, "first");
  WriteBytes(file.string() + "-journal", "first journal");
  const std::filesystem::path first = MoveAside(file, now, error);
  ASSERT_FALSE(first.empty()) << error;
  WriteBytes(file, "second");
  const std::filesystem::path second = MoveAside(file, now, error);
  ASSERT_FALSE(second.empty()) << error;

  // The first file has the plain name, so the counter starts at 2.
  EXPECT_EQ(second.string(), first.string() + "-2");
  EXPECT_EQ(ReadBytes(first), "first");
  EXPECT_EQ(ReadBytes(first.string() + "-journal"), "first journal");
  // The second file had no journal beside it; a missing companion does not make the move fail.
  EXPECT_EQ(ReadBytes(second), "second");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
}

}  // namespace
}  // namespace lw
