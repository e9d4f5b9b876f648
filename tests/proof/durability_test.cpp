// A crash at any moment: the real game plays a scripted session (runs that bank coins, then
// purchases with them, skins, a track) and is killed with SIGKILL in the middle of a chosen
// console line, then launched again on the same folder for the next round. After every kill the database must pass
// SQLite's integrity check and hold exactly the saved integers of the line before the kill or of the line being run
// (never a part of a frame's writes), as an undisturbed copy of the same session shows them.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "proof/game_process.h"
#include "proof/saved_db.h"
#include "support/scenario.h"

namespace lw {
namespace {

using Prefs = std::map<std::string, std::int64_t>;

constexpr std::uint32_t kSeed = 11;
constexpr std::int32_t kStartCoins = 40000;

struct Script {
  std::vector<std::string> lines;
  std::size_t shopFrom = 0;  // from here until shopTo, only purchases move coins
  std::size_t shopTo = 0;
};

// Every line runs at most one frame, so that a kill can be placed inside any frame.
Script SessionScript() {
  Script s;
  auto frames = [&](int n) { s.lines.insert(s.lines.end(), static_cast<std::size_t>(n), "frames 1"); };
  auto press = [&](const std::string& name) {
    s.lines.push_back("press " + name);
    frames(2);
  };
  // Each round starts from the same shop, so that every round buys.
  s.lines.push_back("set FirstOpen 1");
  s.lines.push_back("set HowTo 1");
  s.lines.push_back("set Road 1");
  s.lines.push_back("set Coins " + std::to_string(kStartCoins));
  for (int pack = 2; pack <= keys::kPacks; ++pack) s.lines.push_back("set " + keys::PackOwnedKey(pack) + " 0");
  for (int track = 2; track <= keys::kTracks; ++track) s.lines.push_back("set " + keys::TrackOwnedKey(track) + " 0");
  frames(60);
  // Two runs nobody steers: each ends at the first miss, and its coins are banked.
  press("ContinueButton.OnClickContinueButton");
  frames(900);
  press("RestartButton.OnClickRestartButton");
  frames(900);
  press("HomeButton.OnClickHomeButton");
  frames(60);
  // Then the banked coins are spent.
  s.shopFrom = s.lines.size();
  press("Garage.ToggleSkinShop");
  // A buy button on another page answers "hidden" and changes nothing.
  for (int page = 0; page < 4; ++page) {
    for (int pack = 2; pack <= keys::kPacks; ++pack) press("Garage.BuyPack" + std::to_string(pack));
    press("ShopPager.NextPage");
  }
  press("Garage.ChooseRightCar");
  press("Garage.ChooseModel3");
  press("Garage.ApplyPack4");
  press("Garage.ToggleTrackShop");
  for (int track = 2; track <= keys::kTracks; ++track) press("Garage.BuyTrack" + std::to_string(track));
  press("Garage.SelectTrack3");
  s.shopTo = s.lines.size();
  return s;
}

std::int64_t Ledger(const Prefs& prefs) {
  auto value = [&](const std::string& key) {
    auto it = prefs.find(key);
    return it == prefs.end() ? 0 : it->second;
  };
  std::int64_t total = value(keys::kCoins);
  for (const auto& offer : garage::kPackOffers)
    if (value(keys::PackOwnedKey(offer.number)) == 1) total += offer.price;
  for (const auto& offer : garage::kTrackOffers)
    if (value(keys::TrackOwnedKey(offer.number)) == 1) total += offer.price;
  return total;
}

std::vector<std::string> GameArgs(const std::filesystem::path& folder) {
  return {"--headless", "--seed", std::to_string(kSeed), "--data-dir", folder.string()};
}

// The saved integers after each line (element 0: before the first), from an undisturbed copy of
// the session on a copy of the folder.
std::vector<Prefs> Trace(const std::filesystem::path& folder, const Prefs& onDisk, const Script& script) {
  testing::TempFolder copy;
  std::filesystem::copy(folder, copy.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  AppOptions options;
  options.seed = kSeed;
  testing::Scenario session(options, copy.path());
  std::vector<Prefs> trace{onDisk};
  for (const std::string& line : script.lines) {
    session.Run(line);
    trace.push_back(proof::Widen(session.session().store().All()));
  }
  session.Close();
  return trace;
}

std::string Describe(const Prefs& prefs) {
  std::string text;
  for (const auto& [key, value] : prefs) text += key + "=" + std::to_string(value) + " ";
  return text;
}

TEST(Durability, EveryKillLeavesWholeFrames) {
  const Script script = SessionScript();
  testing::TempFolder folder;
  const std::filesystem::path db = folder.path() / "lanewise.db";
  proof::Ended first = proof::RunGame(GameArgs(folder.path()), "frames 1\nquit\n");
  ASSERT_TRUE(first.exited && first.code == 0) << first.err;

  // Kills go half into lines that write (the moments that matter), half anywhere.
  std::mt19937 random(20240611);
  int landedBefore = 0;
  int landedAfter = 0;
  // One round: a fresh launch runs the script up to a line (one whose frame writes, or any), is
  // killed `delay` after that line was sent, and what is on disk is held against an undisturbed
  // copy of the session.
  auto killRound = [&](int number, bool anyLine, std::chrono::microseconds delay) {
    const proof::SavedDb before = proof::LookAtDb(db);
    ASSERT_EQ(before.integrity, "ok") << "round " << number << ": " << before.error;
    const std::vector<Prefs> trace = Trace(folder.path(), before.prefs, script);
    // The session does what it is there for: both runs are counted, and the shop sells.
    auto at = [](const Prefs& prefs, const std::string& key) { return prefs.count(key) ? prefs.at(key) : 0; };
    ASSERT_EQ(at(trace[script.shopFrom], keys::kTotalGames), at(trace.front(), keys::kTotalGames) + 2);
    ASSERT_EQ(at(trace[script.shopTo], keys::PackOwnedKey(17)), 1);
    std::vector<std::size_t> writing;
    for (std::size_t i = 0; i < script.lines.size(); ++i)
      if (trace[i + 1] != trace[i]) writing.push_back(i);
    ASSERT_FALSE(writing.empty());
    const std::size_t kill = anyLine ? random() % script.lines.size() : writing[random() % writing.size()];
    SCOPED_TRACE("round " + std::to_string(number) + ", killed " + std::to_string(delay.count()) + " us into line " +
                 std::to_string(kill) + " ('" + script.lines[kill] + "')");

    proof::GameProcess game(GameArgs(folder.path()));
    for (std::size_t i = 0; i < kill; ++i) {
      ASSERT_TRUE(game.Send(script.lines[i]));
      ASSERT_TRUE(game.ReadLine()) << "the game ended at line " << i << ": " << game.Wait().err;
    }
    ASSERT_TRUE(game.Send(script.lines[kill]));
    std::this_thread::sleep_for(delay);
    game.Kill(SIGKILL);
    const proof::Ended ended = game.Wait();
    EXPECT_FALSE(ended.exited && ended.code != 0) << ended.err;

    const proof::SavedDb after = proof::LookAtDb(db);
    ASSERT_TRUE(after.opened) << after.error;
    EXPECT_EQ(after.integrity, "ok");
    const bool isBefore = after.prefs == trace[kill];
    const bool isAfter = after.prefs == trace[kill + 1];
    landedBefore += isBefore && !isAfter;
    landedAfter += isAfter && !isBefore;
    EXPECT_TRUE(isBefore || isAfter) << "on disk: " << Describe(after.prefs) << "\n before:  " << Describe(trace[kill])
                                     << "\n after:   " << Describe(trace[kill + 1]);
    if (kill >= script.shopFrom && kill < script.shopTo) {
      EXPECT_EQ(Ledger(after.prefs), Ledger(trace[script.shopFrom]))
          << "coins and purchases disagree after a kill in line " << kill;
    }
    EXPECT_EQ(proof::DamagedCopies(folder.path()), 0) << "a launch found its own files damaged";
  };

  constexpr int kRounds = 24;
  int rounds = 0;
  for (; rounds < kRounds; ++rounds) {
    killRound(rounds, rounds % 2 == 1, std::chrono::microseconds(random() % 1500));
    if (HasFatalFailure()) return;
  }
  // Both outcomes must happen: kills land inside a line's frame, not only before or only after
  // it. Where the random delays all fell on one side (a machine much slower or faster than
  // they suit), further kills into writing lines move the delay towards the missing side:
  // halving it finds the moment before the frame's commit, doubling it the moment after. A
  // bounded number of tries, then a loud failure.
  std::chrono::microseconds delay(750);
  for (int extra = 0; extra < 12 && (landedBefore == 0 || landedAfter == 0); ++extra, ++rounds) {
    delay = landedBefore == 0 ? delay / 2 : delay * 2;
    killRound(rounds, false, delay);
    if (HasFatalFailure()) return;
  }
  RecordProperty("landedBefore", landedBefore);
  RecordProperty("landedAfter", landedAfter);
  EXPECT_GT(landedBefore, 0) << "no kill landed before its line's writes, down to a delay of " << delay.count()
                             << " us";
  EXPECT_GT(landedAfter, 0) << "no kill landed after its line's writes, up to a delay of " << delay.count() << " us";

  // The next launch reads exactly what is on disk.
  const proof::SavedDb last = proof::LookAtDb(db);
  proof::Ended relaunch = proof::RunGame(GameArgs(folder.path()), "dump\nquit\n");
  ASSERT_TRUE(relaunch.exited && relaunch.code == 0) << relaunch.err;
  const auto dump = nlohmann::json::parse(proof::SplitLines(relaunch.out).front());
  for (const auto& [key, value] : last.prefs) EXPECT_EQ(dump["prefs"].value(key, std::int64_t{-1}), value) << key;
}

}  // namespace
}  // namespace lw
