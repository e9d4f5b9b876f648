// A long session of the bot on the real binary (under the sanitizers in the sanitizer builds):
// it ends cleanly, says nothing is wrong, and its books balance. LANEWISE_SOAK_RUNS sets the
// length (scripts/soak.sh runs thousands; the default keeps CI quick).
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "proof/game_process.h"
#include "proof/play.h"
#include "proof/saved_db.h"
#include "support/scenario.h"

namespace lw {
namespace {

int SoakRuns() {
  const char* runs = std::getenv("LANEWISE_SOAK_RUNS");
  return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 40;
}

constexpr int kCap = 60;

TEST(Soak, LongBotSessionKeepsItsBooks) {
  const int runs = SoakRuns();
  const char* seedText = std::getenv("LANEWISE_SOAK_SEED");
  const std::string seed = seedText ? seedText : "12";
  testing::TempFolder folder;
  // Every run is played past the 59 catches that bring the road to its floor pace, then the bot
  // lets a pick-up pass so the run ends as a player's does.
  const proof::Ended ended = proof::RunGame({"--headless", "--bot", "--runs", std::to_string(runs), "--bot-max-score",
                                             std::to_string(kCap), "--seed", seed, "--data-dir",
                                             folder.path().string()});
  ASSERT_FALSE(ended.timedOut);
  ASSERT_TRUE(ended.exited) << "ended by signal " << ended.code << "\n" << proof::Brief(ended.err);
  EXPECT_EQ(ended.code, 0) << proof::Brief(ended.err);
  EXPECT_FALSE(proof::SanitizerSpoke(ended.err)) << proof::Brief(ended.err);
  EXPECT_TRUE(proof::ErrorLines(ended.err).empty()) << proof::Brief(ended.err);

  int played = 0;
  std::int64_t banked = 0;
  for (const std::string& line : proof::SplitLines(ended.out)) {
    const auto summary = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(summary.is_object() && summary.contains("run")) << line;
    EXPECT_EQ(summary["run"], played + 1);
    ++played;
    banked += summary.value("coins", 0);
    EXPECT_GE(summary.value("score", 0), kCap) << "a run ended before the bot let it end: " << line;
  }
  EXPECT_EQ(played, runs);

  const proof::SavedDb look = proof::LookAtDb(folder.path() / "lanewise.db");
  EXPECT_EQ(look.integrity, "ok") << look.error;
  EXPECT_EQ(look.Get(keys::kTotalGames), runs);
  std::int64_t spent = 0;
  for (const auto& offer : garage::kPackOffers)
    if (look.Get(keys::PackOwnedKey(offer.number)) == 1) spent += offer.price;
  for (const auto& offer : garage::kTrackOffers)
    if (look.Get(keys::TrackOwnedKey(offer.number)) == 1) spent += offer.price;
  EXPECT_EQ(look.Get(keys::kCoins), banked - spent) << "banked " << banked << ", spent " << spent;
}

}  // namespace
}  // namespace lw
