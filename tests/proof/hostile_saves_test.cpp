// Saved data the game did not write, or cannot write: the real game starts on it, says what is
// wrong once, plays a run, and keeps every byte it could not read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <iostream>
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
  std::vector<std::string> all{keys::kFirstOpen,  keys::kCoins,    keys::kHighScore, keys::kTotalScore,
                               keys::kTotalGames, keys::kLeftPack, keys::kRightPack, keys::kLeftModel,
                               keys::kRightModel, keys::kRoad,     keys::kLeftBrain, keys::kRightBrain,
                               keys::kCollected,  keys::kDodged,   keys::kProMode,   keys::kHowTo};
  for (int pack = 1; pack <= keys::kPacks; ++pack) all.push_back(keys::PackOwnedKey(pack));
  for (int track = 1; track <= keys::kTracks; ++track) all.push_back(keys::TrackOwnedKey(track));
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

// What the game printed first: the saved integers of a dump given before anything ran.
std::map<std::string, std::int64_t> FirstDumpPrefs(const Ended& ended) {
  for (const std::string& line : proof::SplitLines(ended.out)) {
    const auto answer = nlohmann::json::parse(line, nullptr, false);
    if (answer.is_object() && answer.contains("prefs"))
      return answer["prefs"].get<std::map<std::string, std::int64_t>>();
  }
  return {};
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
  // The file holds kProgress, which must still be there after the run.
  bool keepsProgress = false;
};

// A player's progress: a balance, a bought pack and track, the tutorial seen.
const std::map<std::string, std::int32_t> kProgress{
    {keys::kFirstOpen, 1},       {keys::kCoins, 4321},       {keys::kHighScore, 9},
    {keys::PackOwnedKey(1), 1},  {keys::PackOwnedKey(5), 1}, {keys::TrackOwnedKey(1), 1},
    {keys::TrackOwnedKey(3), 1}, {keys::kRoad, 1},           {keys::kHowTo, 1}};

// The saved progress is all there (the run may only have added coins).
std::string MissingProgress(const proof::SavedDb& look) {
  for (const auto& [key, value] : kProgress) {
    if (key == keys::kHighScore) continue;  // the damaged one in some rows
    const std::int64_t now = look.Get(key, -1);
    if (key == keys::kCoins ? now < value : now != value)
      return key + " is " + std::to_string(now) + ", was " + std::to_string(value);
  }
  return "";
}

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
      {"one value that is not an integer among good ones",
       [](const auto& db) {
         WriteSaved(db, kProgress);
         Sql(db, "UPDATE preferences SET value = 'lots' WHERE key = 'HighScore';");
       },
       true, true},
      {"an index that is not the game's",
       [](const auto& db) {
         WriteSaved(db, kProgress);
         Sql(db, "CREATE INDEX by_value ON preferences(value);");
       },
       true, true},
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
    if (c.complains) {
      for (const std::string& original : originals)
        EXPECT_TRUE(KeptSomewhere(folder.path(), original)) << "the unreadable bytes are gone";
    }
    EXPECT_TRUE(RunOutcome(ended).played) << proof::Brief(ended.out);

    const proof::SavedDb look = proof::LookAtDb(db);
    EXPECT_EQ(look.integrity, "ok") << look.error;
    EXPECT_EQ(look.Get("TotalGames"), 1) << "the run was not saved in the fresh database";
    if (c.keepsProgress) {
      EXPECT_EQ(MissingProgress(look), "") << "readable progress was not carried over";
      EXPECT_EQ(LinesNaming(errors, "saved values were read and kept"), 1) << proof::Brief(ended.err);
    }

    // The next launch neither complains again nor touches the kept copy.
    const Ended again = proof::RunGame({"--headless", "--data-dir", folder.path().string()}, "frames 10\nquit\n");
    EXPECT_EQ(again.code, 0) << proof::Brief(again.err);
    EXPECT_EQ(LinesNaming(proof::ErrorLines(again.err), "lanewise.db"), 0) << proof::Brief(again.err);
    if (c.complains) {
      for (const std::string& original : originals) EXPECT_TRUE(KeptSomewhere(folder.path(), original));
    }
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
    // A "Road" that names no track is driven as track 1 (it would lay nothing, and the run would
    // never end), and the log says so once.
    const bool realTrack = value >= 1 && value <= keys::kTracks;
    EXPECT_TRUE(outcome.played) << proof::Brief(ended.out);
    EXPECT_EQ(LinesNaming(proof::ErrorLines(ended.err), "\"Road\""), realTrack ? 0 : 1) << proof::Brief(ended.err);

    const proof::SavedDb look = proof::LookAtDb(folder.path() / "lanewise.db");
    EXPECT_EQ(look.integrity, "ok") << look.error;
    EXPECT_EQ(look.Get("Road"), realTrack ? value : 1);
    // Counters and the balance saturate at the edges instead of wrapping.
    EXPECT_EQ(look.Get("TotalGames"), SaturatingAdd(value, 1));
    EXPECT_EQ(look.Get("Coins"), SaturatingAdd(value, outcome.played ? outcome.coins : 0));
  }
}

TEST(HostileSaves, ReadOnlyFolderPlaysAndChangesNothing) {
  testing::TempFolder folder;
  const std::filesystem::path db = folder.path() / "lanewise.db";
  WriteSaved(db, {{keys::kFirstOpen, 1}, {keys::kCoins, 123}, {keys::kHowTo, 1}, {keys::kRoad, 1}});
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
        const Ended first = proof::RunGame(
            {"--headless", "--data-dir", folder.string()},
            "set FirstOpen 1\nset HowTo 1\nset Road 1\nset Coins 4000\nframes 5\nquit\n");
        if (first.code != 0) return "the first session failed: " + proof::Brief(first.err);
        // Fill every byte that is left.
        {
          std::ofstream filler(mountPoint.path() / "filler", std::ios::binary);
          const std::string block(4096, 'x');
          while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
          }
        }
        std::ofstream(mountPoint.path() / "crumbs", std::ios::binary) << std::string(4096, 'y');
        const Ended full = proof::RunGame(
            {"--headless", "--data-dir", folder.string()},
            // Either purchase may show the not-enough-coins note;
            // a player closes it, and the shop, before playing.
            std::string("dump\nwait 0.5\npress Garage.ToggleSkinShop\npress Garage.BuyPack2\n"
                        "press Garage.CloseNotEnoughCoins\npress Garage.BuyPack3\n"
                        "press Garage.CloseNotEnoughCoins\npress Garage.ToggleSkinShop#2\n") +
                proof::kScriptedRun);
        if (!full.exited || full.code != 0) return "the game failed on a full disk: " + proof::Brief(full.err);
        if (proof::SanitizerSpoke(full.err)) return proof::Brief(full.err);
        if (!RunOutcome(full).played) return "no run was played on a full disk: " + proof::Brief(full.out);
        if (FirstDumpPrefs(full)["Coins"] != 4000)
          return "the save was not loaded on a full disk: " + proof::Brief(full.out) + proof::Brief(full.err);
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

// Fills every byte left on the file system of `folder`; returns the files that hold them.
std::vector<std::filesystem::path> FillUp(const std::filesystem::path& folder) {
  const std::vector<std::filesystem::path> fillers{folder / "filler", folder / "crumbs"};
  std::ofstream filler(fillers[0], std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
  filler.close();
  std::ofstream(fillers[1], std::ios::binary) << std::string(4096, 'y');
  return fillers;
}

// A disk that fills in the middle of a session: each console answer for a frame that did not
// reach the disk says so, answers say nothing once there is room again, and the changes lost at
// the end are said on standard error (the log's last outputs are still open).
TEST(HostileSaves, AFullDiskMidSessionIsToldInEveryAnswer) {
  testing::TempFolder mountPoint;
  bool skipped = false;
  const std::string failure = proof::InChild(
      [&] { return proof::OwnMounts() && ::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=1m") == 0; },
      [&]() -> std::string {
        const std::filesystem::path folder = mountPoint.path() / "data";
        std::filesystem::create_directories(folder);
        proof::GameProcess game({"--headless", "--data-dir", folder.string()});
        const auto answer = [&](const std::string& line) {
          game.Send(line);
          return nlohmann::json::parse(game.ReadLine().value_or("{}"), nullptr, false);
        };
        if (answer("set Coins 1").contains("saved")) return "a commit that landed was called unsaved";
        std::vector<std::filesystem::path> fillers = FillUp(mountPoint.path());
        // Enough keys that the log must grow past what it holds.
        for (int i = 0; i < 40; ++i) answer("set Filler" + std::to_string(i) + " " + std::to_string(i));
        const auto refused = answer("set Coins 2");
        if (refused.value("saved", true)) return "an answer for a frame not on disk: " + refused.dump();
        for (const auto& filler : fillers) std::filesystem::remove(filler);
        const auto landed = answer("set Coins 3");
        if (landed.contains("saved")) return "the answer once there is room again: " + landed.dump();
        fillers = FillUp(mountPoint.path());
        for (int i = 0; i < 40; ++i) answer("set Later" + std::to_string(i) + " " + std::to_string(i));
        game.Send("quit");
        const Ended ended = game.Wait();
        if (ended.err.find("Could not save the last changes") == std::string::npos)
          return "the loss at the end was not said: " + proof::Brief(ended.err);
        return "";
      },
      skipped);
  if (skipped) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and a mount namespace)";
  EXPECT_EQ(failure, "");
}

// Everything in `folder` handed to the unprivileged user a root test gives up root for, so that
// the rights in play are an ordinary player's: nothing to do when the test is no root.
void HandToThePlayer(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return;
  ASSERT_EQ(::lchown(folder.c_str(), 65534, 65534), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
}

std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> bytes;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) bytes[entry.path().filename().string()] = proof::ReadFile(entry.path());
  return bytes;
}

struct ReadableCase {
  const char* name;
  // Makes the save readable but not writable; runs after kProgress was saved.
  std::function<void(const std::filesystem::path& folder)> make;
  // Only an ordinary user meets it (root reads and writes through permission bits).
  bool needsUser = false;
  // What the game must name as the reason (ReadableSaveIsPlayedAndLeftAsItIs).
  const char* cause = "";
};

// What a case's game session met, run as the player.
struct PlayerRun {
  std::string saveBefore;  // the save's bytes once the case had spoilt the folder
  std::string failure;     // empty when `check` found nothing wrong
  bool skipped = false;    // the case needs an ordinary user and root cannot be given up here
};

// Saves kProgress, lets one short session make the folder the game's own, hands it to the player
// and spoils it as the case says; then runs `check` as the player in a child process.
PlayerRun SpoilAndRunAsThePlayer(const std::filesystem::path& folder, const ReadableCase& c,
                                 const std::function<std::string()>& check) {
  PlayerRun run;
  WriteSaved(folder / "lanewise.db", kProgress);
  if (proof::RunGame({"--headless", "--data-dir", folder.string()}, "frames 1\nquit\n").code != 0) {
    run.failure = "the session that makes the folder failed";
    return run;
  }
  HandToThePlayer(folder);
  c.make(folder);
  run.saveBefore = FolderBytes(folder).at("lanewise.db");
  run.failure = proof::InChild([&] { return proof::BecomeNobody() && (!c.needsUser || ::geteuid() != 0); }, check,
                               run.skipped);
  if (run.skipped)
    std::cout << "[ SKIPPED  ] " << c.name << ": needs an ordinary user, and root cannot be given up here\n";
  return run;
}

// Saves that can be read but must not be written: the game loads every value, plays, says once
// that progress will not be saved, and leaves the save byte for byte as it was.
TEST(HostileSaves, ReadableSaveIsPlayedAndLeftAsItIs) {
  const std::vector<ReadableCase> cases{
      {"written by a newer version",
       [](const auto& folder) { Sql(folder / "lanewise.db", "PRAGMA user_version = 2;"); }},
      {"a newer version's table beside ours",
       [](const auto& folder) {
         Sql(folder / "lanewise.db", "PRAGMA user_version = 2; CREATE TABLE garage(car INT);");
       }},
      {"a read-only save file",
       [](const auto& folder) { std::filesystem::permissions(folder / "lanewise.db", std::filesystem::perms(0444)); },
       true, "the file is read-only"},
      // SQLite opens the file for writing, then cannot make its log beside it.
      {"a writable save in a read-only folder",
       [](const auto& folder) { std::filesystem::permissions(folder, std::filesystem::perms(0555)); }, true,
       "cannot be written (permission denied)"},
      {"a read-only folder with no lock file of an older version in it",
       [](const auto& folder) {
         std::filesystem::remove(folder / "lanewise.lock");
         std::filesystem::permissions(folder, std::filesystem::perms(0555));
       },
       true, "cannot be written (permission denied)"},
      {"a write-ahead log the player cannot open",
       [](const auto& folder) {
         proof::WriteFile(folder / "lanewise.db-wal", "");
         HandToThePlayer(folder);
         std::filesystem::permissions(folder / "lanewise.db-wal", std::filesystem::perms::none);
       },
       true, "lanewise.db-wal cannot be opened (permission denied)"},
      {"a shared-memory file the player cannot open",
       [](const auto& folder) {
         proof::WriteFile(folder / "lanewise.db-shm", "");
         HandToThePlayer(folder);
         std::filesystem::permissions(folder / "lanewise.db-shm", std::filesystem::perms::none);
       },
       true, "lanewise.db-shm cannot be opened (permission denied)"},
  };
  for (const ReadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    const PlayerRun run = SpoilAndRunAsThePlayer(folder.path(), c, [&]() -> std::string {
      const Ended ended = proof::RunGame({"--headless", "--seed", "3", "--data-dir", folder.path().string()},
                                         std::string("dump\n") + proof::kScriptedRun);
      if (!ended.exited || ended.code != 0) return "the game failed: " + proof::Brief(ended.err);
      if (proof::SanitizerSpoke(ended.err)) return proof::Brief(ended.err);
      if (!RunOutcome(ended).played) return "no run was played: " + proof::Brief(ended.out);
      const auto loaded = FirstDumpPrefs(ended);
      for (const auto& [key, value] : kProgress)
        if (!loaded.count(key) || loaded.at(key) != value) return "the save was not loaded whole: " + key;
      const auto errors = proof::ErrorLines(ended.err);
      if (LinesNaming(errors, "progress will not be saved") != 1)
        return "expected one line saying progress will not be saved:\n" + proof::Brief(ended.err);
      if (LinesNaming(errors, c.cause) != 1)
        return std::string("the cause is not named: ") + c.cause + "\n" + ended.err;
      for (const auto& [line, times] : errors)
        if (times != 1) return "said more than once: " + line;
      return "";
    });
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    if (run.skipped) continue;
    EXPECT_EQ(run.failure, "");
    EXPECT_TRUE(FolderBytes(folder.path()).at("lanewise.db") == run.saveBefore)
        << "a save that is only read was written";
    EXPECT_EQ(proof::DamagedCopies(folder.path()), 0);
  }
}

// The folder itself is what a copy locks: a lock file of an older version removed, or swapped for
// a link, while one copy runs, lets no second copy in (two copies would mint coins), and no link
// makes the game create a file outside its folder.
TEST(HostileSaves, ASecondCopyCannotBeLetInByTheLockFile) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "lanewise.lock a dangling link" : "lanewise.lock removed");
    testing::TempFolder folder;
    testing::TempFolder outside;
    const std::filesystem::path target = outside.path() / "made-by-the-game";
    const std::vector<std::string> args{"--headless", "--data-dir", folder.path().string()};
    proof::GameProcess first(args);
    for (const char* line : {"set FirstOpen 1", "set Coins 1000", "frames 2"}) {
      ASSERT_TRUE(first.Send(line));
      ASSERT_TRUE(first.ReadLine());
    }
    std::filesystem::remove(folder.path() / "lanewise.lock");
    if (link) std::filesystem::create_symlink(target, folder.path() / "lanewise.lock");
    const Ended second = proof::RunGame(args, "set Coins 1002\nframes 2\nquit\n");
    ASSERT_TRUE(second.exited);
    EXPECT_NE(second.code, 0) << "a second copy ran beside the first";
    EXPECT_NE(second.err.find("another copy of Lanewise is using"), std::string::npos) << proof::Brief(second.err);
    EXPECT_TRUE(second.out.empty()) << "the refused copy ran commands";
    EXPECT_FALSE(std::filesystem::exists(target)) << "a file was made through the link";
    for (const char* line : {"set Coins 752", "frames 2", "quit"}) {
      ASSERT_TRUE(first.Send(line));
      ASSERT_TRUE(first.ReadLine());
    }
    EXPECT_EQ(first.Wait().code, 0);
    EXPECT_EQ(proof::LookAtDb(folder.path() / "lanewise.db").Get("Coins"), 752);
  }
}

// A save that is a symbolic link would have the game create or write a file wherever it points.
// The link is moved aside (what it points to is not touched), the game says so once and plays on
// a fresh save in its own folder.
TEST(HostileSaves, LinkedSaveIsRefusedAndMovedAside) {
  struct LinkCase {
    const char* name;
    const char* linkName;  // in the data folder
    bool targetExists;
  };
  for (const LinkCase& c : std::vector<LinkCase>{{"a dangling link", "lanewise.db", false},
                                                 {"a link to a file outside the folder", "lanewise.db", true},
                                                 {"a write-ahead log that is a link", "lanewise.db-wal", false}}) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    testing::TempFolder outside;
    const std::filesystem::path target = outside.path() / "elsewhere";
    if (c.targetExists) proof::WriteFile(target, "not the game's");
    if (std::string(c.linkName) != "lanewise.db") WriteSaved(folder.path() / "lanewise.db", {{keys::kCoins, 5}});
    std::filesystem::create_symlink(target, folder.path() / c.linkName);

    const Ended ended = proof::PlayOneRun(folder.path());
    ASSERT_TRUE(ended.exited) << proof::Brief(ended.err);
    EXPECT_EQ(ended.code, 0) << proof::Brief(ended.err);
    EXPECT_TRUE(RunOutcome(ended).played) << proof::Brief(ended.out);
    const auto errors = proof::ErrorLines(ended.err);
    EXPECT_EQ(LinesNaming(errors, "symbolic link"), 1) << proof::Brief(ended.err);
    if (c.targetExists) {
      EXPECT_EQ(proof::ReadFile(target), "not the game's") << "the link's target was written";
    }
    EXPECT_EQ(std::filesystem::exists(target), c.targetExists) << "a file was made outside the data folder";
    for (const char* name : {"lanewise.db", "lanewise.db-wal", "lanewise.db-shm"})
      EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / name)) << name;
    int linksKept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      linksKept += entry.is_symlink() && entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(linksKept, 1) << "the link was not kept aside";
    EXPECT_EQ(proof::LookAtDb(folder.path() / "lanewise.db").Get("TotalGames"), 1);
  }
}

// A FIFO in place of the log or the shared memory would hang the game (a read waits for a writer
// for ever) or stop it saving: it is moved aside unopened, and the save is loaded and written.
TEST(HostileSaves, ACompanionThatIsNotAFileIsMovedAside) {
  for (const char* companion : {"lanewise.db-wal", "lanewise.db-shm"}) {
    SCOPED_TRACE(companion);
    testing::TempFolder folder;
    WriteSaved(folder.path() / "lanewise.db", kProgress);
    ASSERT_EQ(::mkfifo((folder.path() / companion).c_str(), 0600), 0);
    const Ended ended = proof::RunGame({"--headless", "--seed", "3", "--data-dir", folder.path().string()},
                                       std::string("dump\n") + proof::kScriptedRun, {}, std::chrono::seconds(60));
    ASSERT_FALSE(ended.timedOut) << "the game hung on a FIFO";
    EXPECT_EQ(ended.code, 0) << proof::Brief(ended.err);
    EXPECT_EQ(FirstDumpPrefs(ended).at(keys::kCoins), 4321) << proof::Brief(ended.err);
    EXPECT_EQ(LinesNaming(proof::ErrorLines(ended.err), "is a FIFO"), 1) << proof::Brief(ended.err);
    EXPECT_EQ(proof::LookAtDb(folder.path() / "lanewise.db").Get("TotalGames"), 1) << "the session was not saved";
    int fifosKept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      fifosKept += entry.is_fifo() && entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(fifosKept, 1);
  }
}

// A save an older version (or a wide umask) left open to all is narrowed before SQLite makes its
// log and shared memory, which take the save's mode and keep it.
TEST(HostileSaves, AWideSaveIsNarrowedBeforeItsLogIsMade) {
  testing::TempFolder folder;
  const std::filesystem::path db = folder.path() / "lanewise.db";
  WriteSaved(db, kProgress);
  std::filesystem::permissions(db, std::filesystem::perms(0666));
  proof::GameProcess::Options options;
  options.inChild = [] {
    ::umask(0);
    return true;
  };
  proof::GameProcess game({"--headless", "--data-dir", folder.path().string()}, options);
  for (const char* line : {"set Coins 5", "frames 2"}) {
    ASSERT_TRUE(game.Send(line));
    ASSERT_TRUE(game.ReadLine());
  }
  for (const char* name : {"lanewise.db", "lanewise.db-wal", "lanewise.db-shm"}) {
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
  ASSERT_TRUE(game.Send("quit"));
  EXPECT_EQ(game.Wait().code, 0);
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
