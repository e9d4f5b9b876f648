// Saved data the game did not write, or cannot write: the real game starts on it, says what is
// wrong once, plays a run, and keeps every byte it could not read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <random>

#include "backends/sqlite/sqlite_store.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "proof/game_process.h"
#include "proof/isolation.h"
#include "proof/play.h"
#include "proof/saved_db.h"
#include "support/scenario.h"

namespace lw {
namespace {

using proof::Ended;

std::vector<std::string> EveryKey() {
  std::vector<std::string> all{keys::FirstOpen,  keys::Coins,  keys::HighScore, keys::TotalScore,
                               keys::TotalGames, keys::CARL,   keys::CARR,      keys::CARM1,
                               keys::CARM2,      keys::Road,   keys::LeftBrain, keys::RightBrain,
                               keys::Collected,  keys::Dodged, keys::ProMode,   keys::HowTo};
  for (int pack = 1; pack <= keys::kPacks; ++pack) all.push_back(keys::BUY(pack));
  for (int track = 1; track <= keys::kTracks; ++track) all.push_back(keys::Track(track));
  return all;
}

void WriteSaved(const std::filesystem::path& db, const std::map<std::string, std::int32_t>& values) {
  auto opened = SqliteStore::Open(db);
  ASSERT_TRUE(opened.saved) << opened.error;
  for (const auto& [key, value] : values) opened.store->SetInt(key, value);
  ASSERT_TRUE(opened.store->Commit());
}

void Sql(const std::filesystem::path& db, const std::string& statements) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(raw, statements.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(raw);
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The last state the game printed: a dump (scripted run) or the bot's line for the run.
struct Outcome {
  bool started = false;  // a run began
  bool played = false;   // and ended
  std::int64_t coins = 0;
};

Outcome RunOutcome(const Ended& ended) {
  Outcome outcome;
  for (const std::string& line : proof::SplitLines(ended.out)) {
    const auto answer = nlohmann::json::parse(line, nullptr, false);
    if (!answer.is_object()) continue;
    if (answer.contains("run")) {
      outcome.started = outcome.played = true;
      outcome.coins += answer.value("coins", 0);
    } else if (answer.contains("score") && answer.contains("state")) {
      outcome.started = answer["state"] == "GamePlayState" || answer["state"] == "GameOverState";
      outcome.played = answer["state"] == "GameOverState";
      outcome.coins = answer["score"].value("CoinIG", 0);
    }
  }
  return outcome;
}

// A file in `folder`, other than the database itself, that holds exactly `bytes`.
bool KeptSomewhere(const std::filesystem::path& folder, const std::string& bytes) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != "lanewise.db" && proof::ReadFile(entry.path()) == bytes)
      return true;
  return false;
}

int LinesNaming(const std::map<std::string, int>& errors, const std::string& what) {
  int count = 0;
  for (const auto& [line, times] : errors)
    if (line.find(what) != std::string::npos) count += times;
  return count;
}

struct DamagedCase {
  const char* name;
  std::function<void(const std::filesystem::path& db)> make;
  // An empty file is an empty database to SQLite: nothing in it to lose or to complain about.
  bool complains = true;
};

std::vector<DamagedCase> DamagedCases() {
  return {
      {"zero-length file", [](const auto& db) { proof::WriteFile(db, ""); }, false},
      {"random bytes", [](const auto& db) { proof::WriteFile(db, RandomBytes(9000, 5)); }},
      {"random bytes behind an SQLite header",
       [](const auto& db) { proof::WriteFile(db, std::string("SQLite format 3", 16) + RandomBytes(8176, 6)); }},
      {"truncated database",
       [](const auto& db) {
         std::map<std::string, std::int32_t> values;
         for (int i = 0; i < 400; ++i) values["Key" + std::to_string(i)] = i;
         WriteSaved(db, values);
         std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2 + 100);
       }},
      {"foreign schema",
       [](const auto& db) {
         Sql(db, "CREATE TABLE notes(id INTEGER, body TEXT); INSERT INTO notes VALUES(1, 'mine');");
       }},
      {"foreign preferences table",
       [](const auto& db) {
         Sql(db, "CREATE TABLE preferences(key TEXT, value TEXT); INSERT INTO preferences VALUES('Coins', 'lots');");
       }},
      {"value beyond 32 bits",
       [](const auto& db) {
         WriteSaved(db, {{"Coins", 10}});
         Sql(db, "UPDATE preferences SET value = 1099511627776 WHERE key = 'Coins';");
       }},
      {"written by a newer game",
       [](const auto& db) {
         WriteSaved(db, {{"Coins", 10}});
         Sql(db, "PRAGMA user_version = 999;");
       }},
  };
}

TEST(HostileSaves, DamagedFileIsKeptAndTheGamePlays) {
  for (const DamagedCase& c : DamagedCases()) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    const std::filesystem::path db = folder.path() / "lanewise.db";
    c.make(db);
    // What the game must keep: the file and its companions, exactly as they are.
    std::vector<std::string> originals{proof::ReadFile(db)};
    for (const char* suffix : {"-wal", "-shm"})
      if (std::filesystem::exists(db.string() + suffix)) originals.push_back(proof::ReadFile(db.string() + suffix));

    const Ended ended = proof::PlayOneRun(folder.path());
    ASSERT_TRUE(ended.exited) << "killed by signal " << ended.code << "\n" << proof::Brief(ended.err);
    EXPECT_EQ(ended.code, 0) << proof::Brief(ended.err);
    EXPECT_FALSE(proof::SanitizerSpoke(ended.err)) << proof::Brief(ended.err);
    const auto errors = proof::ErrorLines(ended.err);
    EXPECT_EQ(LinesNaming(errors, "lanewise.db"), c.complains ? 1 : 0) << proof::Brief(ended.err);
    for (const std::string& original : originals)
      EXPECT_TRUE(KeptSomewhere(folder.path(), original)) << "the unreadable bytes are gone";
    EXPECT_TRUE(RunOutcome(ended).played) << proof::Brief(ended.out);

    const proof::SavedDb look = proof::LookAtDb(db);
    EXPECT_EQ(look.integrity, "ok") << look.error;
    EXPECT_EQ(look.Get("TotalGames"), 1) << "the run was not saved in the fresh database";

    // The next launch neither complains again nor touches the kept copy.
    const Ended again = proof::RunGame({"--headless", "--data-dir", folder.path().string()}, "frames 10\nquit\n");
    EXPECT_EQ(again.code, 0) << proof::Brief(again.err);
    EXPECT_EQ(LinesNaming(proof::ErrorLines(again.err), "lanewise.db"), 0) << proof::Brief(again.err);
    for (const std::string& original : originals) EXPECT_TRUE(KeptSomewhere(folder.path(), original));
  }
}

TEST(HostileSaves, EveryKeyAtTheEdgesOfItsRange) {
  for (const std::int32_t value : {INT_MIN, -1, 0, 1, 4, 5, 17, 18, 100, INT_MAX}) {
    SCOPED_TRACE("every key = " + std::to_string(value));
    testing::TempFolder folder;
    std::map<std::string, std::int32_t> saved;
    for (const std::string& key : EveryKey()) saved[key] = value;
    WriteSaved(folder.path() / "lanewise.db", saved);

    // Through the menu's buttons, as a player would: a bot could wait for ever on a road that
    // stays empty (below).
    const Ended ended = proof::RunGame({"--headless", "--seed", "3", "--data-dir", folder.path().string()},
                                       proof::kScriptedRun);
    ASSERT_TRUE(ended.exited) << "killed by signal " << ended.code << "\n" << proof::Brief(ended.err);
    EXPECT_EQ(ended.code, 0) << proof::Brief(ended.err);
    EXPECT_FALSE(proof::SanitizerSpoke(ended.err)) << proof::Brief(ended.err);
    EXPECT_EQ(proof::DamagedCopies(folder.path()), 0) << "readable values were taken for damage";
    const Outcome outcome = RunOutcome(ended);
    EXPECT_TRUE(outcome.started) << proof::Brief(ended.out);
    // The spawner lays nothing for a "Road" that names no track, so such a run goes on until the
    // player leaves it; on a real track it ends and is counted.
    const bool realTrack = value >= 1 && value <= keys::kTracks;
    EXPECT_EQ(outcome.played, realTrack) << proof::Brief(ended.out);

    const proof::SavedDb look = proof::LookAtDb(folder.path() / "lanewise.db");
    EXPECT_EQ(look.integrity, "ok") << look.error;
    // Counters and the balance saturate at the edges instead of wrapping.
    EXPECT_EQ(look.Get("TotalGames"), realTrack ? SaturatingAdd(value, 1) : value);
    EXPECT_EQ(look.Get("Coins"), SaturatingAdd(value, outcome.played ? outcome.coins : 0));
  }
}

TEST(HostileSaves, ReadOnlyFolderPlaysAndChangesNothing) {
  testing::TempFolder folder;
  const std::filesystem::path db = folder.path() / "lanewise.db";
  WriteSaved(db, {{keys::FirstOpen, 1}, {keys::Coins, 123}, {keys::HowTo, 1}});
  ASSERT_EQ(proof::RunGame({"--headless", "--data-dir", folder.path().string()}, "frames 1\nquit\n").code, 0);
  std::map<std::string, std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    before[entry.path().filename().string()] = proof::ReadFile(entry.path());
    std::filesystem::permissions(entry.path(), std::filesystem::perms(0444));
  }
  std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));

  bool skipped = false;
  const std::string failure = proof::InChild([] { return true; },
                                             [&]() -> std::string {
                                               proof::GameProcess::Options options;
                                               options.inChild = proof::BecomeNobody;
                                               const Ended ended = proof::PlayOneRun(folder.path(), options);
                                               if (ended.exited && ended.code == proof::kSkipped) return "skip";
                                               if (!ended.exited || ended.code != 0)
                                                 return "the game failed: " + proof::Brief(ended.err);
                                               if (proof::SanitizerSpoke(ended.err)) return proof::Brief(ended.err);
                                               if (!RunOutcome(ended).played)
                                                 return "no run was played: " + proof::Brief(ended.out);
                                               const auto errors = proof::ErrorLines(ended.err);
                                               if (LinesNaming(errors, "will not be saved") != 1)
                                                 return "expected one line saying nothing is saved:\n" +
                                                        proof::Brief(ended.err);
                                               for (const auto& [line, times] : errors)
                                                 if (times != 1) return "said more than once: " + line;
                                               return "";
                                             },
                                             skipped);
  if (failure == "skip") skipped = true;
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  if (skipped) GTEST_SKIP() << "cannot give up root here, so no folder is read-only to the game";
  EXPECT_EQ(failure, "");
  std::map<std::string, std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    after[entry.path().filename().string()] = proof::ReadFile(entry.path());
  EXPECT_EQ(after, before) << "a read-only folder changed";
}

// A full disk: a small tmpfs, filled up after a first session saved something. Commits fail,
// the game says so once and plays on, and what was saved before stays whole.
TEST(HostileSaves, FullDiskKeepsWhatWasSaved) {
  testing::TempFolder mountPoint;
  bool skipped = false;
  const std::string failure = proof::InChild(
      [&] { return proof::OwnMounts() && ::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=1m") == 0; },
      [&]() -> std::string {
        const std::filesystem::path folder = mountPoint.path() / "data";
        std::filesystem::create_directories(folder);
        const Ended first = proof::RunGame({"--headless", "--data-dir", folder.string()},
                                           "set FirstOpen 1\nset HowTo 1\nset Coins 4000\nframes 5\nquit\n");
        if (first.code != 0) return "the first session failed: " + proof::Brief(first.err);
        // Fill every byte that is left.
        {
          std::ofstream filler(mountPoint.path() / "filler", std::ios::binary);
          const std::string block(4096, 'x');
          while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
          }
        }
        std::ofstream(mountPoint.path() / "crumbs", std::ios::binary) << std::string(4096, 'y');
        const Ended full = proof::RunGame({"--headless", "--data-dir", folder.string()},
                                          // Either purchase may show the not-enough-coins note;
                                          // a player closes it, and the shop, before playing.
                                          std::string("wait 0.5\npress MyScript.OpenShop\npress MyScript.Buy2\n"
                                                      "press MyScript.CloseNoMoney\npress MyScript.Buy3\n"
                                                      "press MyScript.CloseNoMoney\npress MyScript.OpenShop#2\n") +
                                              proof::kScriptedRun);
        if (!full.exited || full.code != 0) return "the game failed on a full disk: " + proof::Brief(full.err);
        if (proof::SanitizerSpoke(full.err)) return proof::Brief(full.err);
        if (!RunOutcome(full).played) return "no run was played on a full disk: " + proof::Brief(full.out);
        const auto errors = proof::ErrorLines(full.err);
        if (LinesNaming(errors, "lanewise.db") == 0)
          return "the game did not say that nothing is saved:\n" + proof::Brief(full.err);
        for (const auto& [line, times] : errors)
          if (times != 1) return "said " + std::to_string(times) + " times: " + line;
        std::filesystem::remove(mountPoint.path() / "filler");
        std::filesystem::remove(mountPoint.path() / "crumbs");
        const proof::SavedDb look = proof::LookAtDb(folder / "lanewise.db");
        if (look.integrity != "ok") return "integrity after a full disk: " + look.integrity + " " + look.error;
        // Each purchase landed whole (coins and pack together) or not at all.
        const std::int64_t coins = look.Get("Coins", -1);
        const bool has2 = look.Get("BUY2") == 1;
        const bool has3 = look.Get("BUY3") == 1;
        if (coins + (has2 ? 250 : 0) + (has3 ? 500 : 0) < 4000)
          return "coins were paid for a pack that is not there: Coins=" + std::to_string(coins);
        if (proof::DamagedCopies(folder) != 0) return "a full disk made the game move its data aside";
        const Ended later = proof::RunGame({"--headless", "--data-dir", folder.string()}, "frames 10\nquit\n");
        if (later.code != 0 || LinesNaming(proof::ErrorLines(later.err), "lanewise.db") != 0)
          return "the next launch with room again: " + proof::Brief(later.err);
        return "";
      },
      skipped);
  if (skipped) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and a mount namespace)";
  EXPECT_EQ(failure, "");
}

TEST(HostileSaves, SecondCopyIsRefusedAndTheFirstKeepsItsWrites) {
  testing::TempFolder folder;
  const std::vector<std::string> args{"--headless", "--data-dir", folder.path().string()};
  proof::GameProcess first(args);
  for (const char* line : {"set FirstOpen 1", "set Coins 5", "frames 2"}) {
    ASSERT_TRUE(first.Send(line));
    ASSERT_TRUE(first.ReadLine());
  }
  const Ended second = proof::RunGame(args, "set Coins 999\nframes 2\nquit\n");
  ASSERT_TRUE(second.exited);
  EXPECT_NE(second.code, 0);
  EXPECT_NE(second.err.find("another copy of Lanewise is using " + folder.path().string()), std::string::npos)
      << proof::Brief(second.err);
  EXPECT_TRUE(second.out.empty()) << "the refused copy ran commands";

  for (const char* line : {"set Coins 6", "frames 2", "quit"}) {
    ASSERT_TRUE(first.Send(line));
    ASSERT_TRUE(first.ReadLine());
  }
  const Ended ended = first.Wait();
  EXPECT_EQ(ended.code, 0) << proof::Brief(ended.err);
  const proof::SavedDb look = proof::LookAtDb(folder.path() / "lanewise.db");
  EXPECT_EQ(look.integrity, "ok");
  EXPECT_EQ(look.Get("Coins"), 6);
  EXPECT_EQ(look.Get("FirstOpen"), 1);
}

}  // namespace
}  // namespace lw
