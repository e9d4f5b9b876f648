// A damaged save is rebuilt from what still reads in it; the game killed at every sync and rename
// of that repair loses none of it, and the next launch finishes or redoes the repair.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "backends/sqlite/sqlite_store.h"
#include "proof/game_process.h"
#include "proof/placed_kill.h"
#include "proof/play.h"
#include "proof/saved_db.h"
#include "support/scenario.h"

namespace lw {
namespace {

const std::map<std::string, std::int32_t> kProgress{{"FirstOpen", 1}, {"Coins", 4321}, {"BUY1", 1}, {"BUY5", 1},
                                                    {"Track3", 1},    {"Road", 1},     {"HowTo", 1}};

// A save of kProgress with one value that is not an integer: damaged, and all of kProgress reads.
void MakeDamagedSave(const std::filesystem::path& db) {
  {
    auto opened = SqliteStore::Open(db);
    ASSERT_TRUE(opened.saved) << opened.error;
    for (const auto& [key, value] : kProgress) opened.store->SetInt(key, value);
    opened.store->SetInt("HighScore", 9);
    ASSERT_TRUE(opened.store->Commit());
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(
      sqlite3_exec(raw, "UPDATE preferences SET value = 'lots' WHERE key = 'HighScore'", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(raw);
}

// Damaged copies kept in `folder`, each counted once with its companions.
int DamagedSaves(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.find(".damaged-") != std::string::npos && !companion) ++count;
  }
  return count;
}

std::string Lost(const proof::SavedDb& look) {
  std::string lost;
  for (const auto& [key, value] : kProgress)
    if (look.Get(key, -1) != value) lost += key + "=" + std::to_string(look.Get(key, -1)) + " ";
  return lost;
}

TEST(RepairWindow, AKillAtAnySyncOrRenameOfTheRepairLosesNothing) {
  if (!proof::CanPlaceKills()) GTEST_SKIP() << "strace cannot trace here";
  int killed = 0;
  for (const char* call : {"fdatasync", "fsync", "rename"}) {
    for (int nth = 1; nth <= 4; ++nth) {
      SCOPED_TRACE(std::string(call) + " #" + std::to_string(nth));
      testing::TempFolder folder;
      const std::filesystem::path db = folder.path() / "lanewise.db";
      MakeDamagedSave(db);
      const proof::Ended cut = proof::RunKilledAt(call, nth, {"--headless", "--data-dir", folder.path().string()},
                                                  "frames 5\nquit\n");
      if (!(cut.exited && cut.code == 0)) ++killed;

      const proof::Ended next = proof::RunGame({"--headless", "--data-dir", folder.path().string()},
                                               "frames 5\nquit\n");
      ASSERT_TRUE(next.exited && next.code == 0) << proof::Brief(next.err);
      const proof::SavedDb look = proof::LookAtDb(db);
      EXPECT_EQ(look.integrity, "ok") << look.error;
      EXPECT_EQ(Lost(look), "") << proof::Brief(cut.err) << "\n" << proof::Brief(next.err);
      EXPECT_EQ(DamagedSaves(folder.path()), 1) << "the damaged file is kept once";
      EXPECT_FALSE(std::filesystem::exists(db.string() + ".repair")) << "the repair was left unfinished";
    }
  }
  EXPECT_GT(killed, 6) << "the kills did not land inside the repair";
}

}  // namespace
}  // namespace lw
