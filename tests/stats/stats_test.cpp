// The statistics page: stored values against the labels, the side verdict, the rank, the
// achievements and the review requests they must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/games_service.h"
#include "platform/review.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scoring/stats_ui.h"
#include "services/leaderboards.h"
#include "services/review_request.h"
#include "services/service_ids.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

using Strings = std::vector<std::string>;
using Prefs = std::map<std::string, std::int32_t>;

// Stands in for the games service and only listens. Nobody is ever signed in, and callbacks handed
// to it are never called, so nothing under test may depend on an answer. Reports are kept in call
// order with repeats, which is how the tests see the order within one refresh and the number of
// refreshes.
class RecordingGames final : public GamesService {
 public:
  Strings reported;  // constant names, "achievement_buy_a_car"
  void InitializeInstance(const GamesClientConfiguration&) override {}
  void SetDebugLogEnabled(bool) override {}
  void Activate() override {}
  void AuthenticateLocalUser(std::function<void(bool)>) override {}
  bool IsLocalUserAuthenticated() const override { return false; }
  void ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) override {}
  // The progress figure is dropped, so a test learns that an achievement was reported but not how
  // far along it was said to be.
  void ReportProgress(const std::string& id, double, std::function<void(bool)>) override {
    // The id is turned back into its constant name, so the tables below can list names in place of
    // service ids.
    reported.push_back(ServiceIds::NameOf(id));
  }
  void ShowLeaderboardUI() override {}
  void ShowAchievementsUI() override {}
};

// Counts how often a review flow is begun. The manager it hands out is null, so a flow ends at
// this first step, and the code that asks for one has to cope with getting none.
class CountingReview final : public ReviewService {
 public:
  int flows = 0;
  std::shared_ptr<ReviewManager> CreateManager() override {
    ++flows;
    return nullptr;
  }
};

// The verdict texts expected on the page. Fewer misses make the better side: LeftBrain 4 against
// RightBrain 7 gives kLeft. Equal counts give kBalanced, and that includes a save where neither
// key exists.
const char* const kLeft = "You Have Better Reflexes On The Left Side.";
const char* const kRight = "You Have Better Reflexes On The Right Side.";
const char* const kBalanced = "You Have Perfectly Balanced Reflexes On Both Sides, As All Things Should Be.";

// A statistics page with its labels showing "scene" texts, and, when asked, the games-service
// and review components.
class StatsWorld {
 public:
  // Builds everything in the order the page needs: saved values first, then services, components
  // and labels, and only then AwakeAll(), so that no component wakes to a half-built scene.
  explicit StatsWorld(const Prefs& prefs, bool withServices = true) : scene(store, assets) {
    for (const auto& [key, value] : prefs) store.SetInt(key, value);
    scene.services().games = &games;
    scene.services().review = &review;
    // The two stubs above are installed in either case. Without these components nothing passes
    // the page's results on to them, which is what the test without services relies on.
    if (withServices) {
      scene.CreateObject("Leaderboards").AddComponent<Leaderboards>();
      scene.CreateObject("ReviewRequest").AddComponent<ReviewRequest>();
    }
    page = &scene.CreateObject("StatsUI");
    stats = &page->AddComponent<StatsUI>();
    // Gives each listed StatsUI field a label of its own through a pointer to member. The tests
    // read text straight through these pointers, so a field they check has to be in this list.
    for (Label* StatsUI::*field :
         {&StatsUI::highScore, &StatsUI::totalScore, &StatsUI::carsOwned, &StatsUI::leftMisses, &StatsUI::rightMisses,
          &StatsUI::averageScore, &StatsUI::coinsCollected, &StatsUI::dodged, &StatsUI::status, &StatsUI::numberOfGames,
          &StatsUI::dominantSide}) {
      Label& label = scene.CreateObject("").AddComponent<Label>();
      // No value the page writes looks like this, so finding it later proves that the page left
      // the label alone.
      label.text = "scene";
      stats->*field = &label;
    }
    page->SetActive(false);  // as the scene starts: the popup is closed
    // The page is already hidden here, so its labels keep their starting text until a test shows
    // it.
    scene.AwakeAll();
  }

  // Declared ahead of the scene because members are built in declaration order and the scene's
  // constructor is given both the store and the assets.
  MemoryStore store;
  AssetBank assets;
  Scene scene;
  RecordingGames games;
  CountingReview review;
  GameObject* page = nullptr;
  StatsUI* stats = nullptr;
};

// Packs 1..packs and tracks 1..tracks owned.
Prefs Owning(int packs, int tracks, Prefs more = {}) {
  // Writes over an entry of the same name in `more`, while higher numbers passed in stay as they
  // are: Owning(1, 1, {{"BUY2", 2}}) keeps BUY2 at 2. A count of 0 adds no key at all.
  for (int pack = 1; pack <= packs; ++pack) more["BUY" + std::to_string(pack)] = 1;
  for (int track = 1; track <= tracks; ++track) more["Track" + std::to_string(track)] = 1;
  return more;
}

// One row: the saved values, then what showing the page once must produce from them. "scene" in a
// label column means that the page must not touch that label.
struct Case {
  std::string name;
  Prefs prefs;
  // Four items for each pack and one for each track, out of 17 * 4 + 4 = 72. Three packs and one
  // track give 12 + 1, "13/72".
  std::string owned;     // carsOwned
  // Total score over games, cut to a whole number: 280 over 27 games gives "10". With no games
  // there is nothing to divide by and the label stays "scene".
  std::string average;   // averageScore
  std::string verdict;   // dominantSide
  std::string status;    // STATUS ("scene": no rank applies)
  Strings achievements;  // in the order reported
  // Exactly 27 or 100 games ask for a review; 28 does not.
  int reviews;
};

// GoogleTest finds this by argument type and prints the row's name in a failure message, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case>& Cases() {
  // The high score alone picks the rank band, and the garage then decides whether the rank is
  // shown. The rows pin the least number of items: 12 for AVERAGE, 22 for ADVANCED, 30 for EXPERT,
  // 54 for PRO and 72 for GODLIKE, each with a row one item short or fewer. Falling short leaves
  // the status untouched; it does not give the rank below. NOVICE asks for no items.
  static const std::vector<Case> kCases{
      {"FreshInstall",
       {{"FirstOpen", 1}, {"Coins", 0}, {"HighScore", 0}, {"BUY1", 1}, {"Road", 1}, {"Track1", 1}},
       "5/72",
       "scene",
       kBalanced,
       "scene",
       {},
       0},
      {"AverageDropsTheFraction",
       Owning(1, 1, {{"TotalScore", 1000}, {"TotalGames", 3}}),
       "5/72",
       "333",
       kBalanced,
       "scene",
       {},
       0},
      {"FewerMissesOnTheLeft",
       Owning(1, 1, {{"LeftBrain", 4}, {"RightBrain", 7}}),
       "5/72",
       "scene",
       kLeft,
       "scene",
       {},
       0},
      {"FewerMissesOnTheRight",
       Owning(1, 1, {{"LeftBrain", 7}, {"RightBrain", 4}}),
       "5/72",
       "scene",
       kRight,
       "scene",
       {},
       0},
      {"OnlyTheValueOneOwns", Owning(1, 1, {{"BUY2", 2}, {"Track2", -1}}), "5/72", "scene", kBalanced, "scene", {}, 0},
      // Ranks: each band at its edges, with and without the garage it asks for.
      {"Novice1", Owning(0, 0, {{"HighScore", 1}}), "0/72", "scene", kBalanced, "PLAYER STATUS: NOVICE", {}, 0},
      {"Novice99", Owning(1, 1, {{"HighScore", 99}}), "5/72", "scene", kBalanced, "PLAYER STATUS: NOVICE", {}, 0},
      {"Average100",
       Owning(3, 0, {{"HighScore", 100}}),
       "12/72",
       "scene",
       kBalanced,
       "PLAYER STATUS: AVERAGE",
       {"achievement_buy_a_car"},
       0},
      {"AverageThirteenItems",
       Owning(3, 1, {{"HighScore", 150}}),
       "13/72",
       "scene",
       kBalanced,
       "PLAYER STATUS: AVERAGE",
       {"achievement_buy_a_car"},
       0},
      {"AverageWithNineItems",
       Owning(2, 1, {{"HighScore", 150}}),
       "9/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car"},
       0},
      {"Average199WithElevenItems",
       Owning(2, 3, {{"HighScore", 199}}),
       "11/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car"},
       0},
      {"Advanced200",
       Owning(5, 2, {{"HighScore", 200}}),
       "22/72",
       "scene",
       kBalanced,
       "PLAYER STATUS: ADVANCED",
       {"achievement_buy_a_car"},
       0},
      {"Advanced250WithTwentyOneGetsNoLowerRank",
       Owning(5, 1, {{"HighScore", 250}}),
       "21/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car"},
       0},
      {"Expert499",
       Owning(7, 2, {{"HighScore", 499}}),
       "30/72",
       "scene",
       kBalanced,
       "PLAYER STATUS: EXPERT",
       {"achievement_buy_a_car"},
       0},
      {"Expert300WithTwentyNine",
       Owning(7, 1, {{"HighScore", 300}}),
       "29/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car"},
       0},
      {"Pro500",
       Owning(13, 2, {{"HighScore", 500}}),
       "54/72",
       "scene",
       kBalanced,
       "PLAYER STATUS: PRO",
       {"achievement_buy_a_car", "achievement_own_10_car_packs"},
       0},
      {"Pro999WithFiftyThree",
       Owning(13, 1, {{"HighScore", 999}}),
       "53/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car", "achievement_own_10_car_packs"},
       0},
      {"Godlike",
       Owning(17, 4, {{"HighScore", 1000}}),
       "72/72",
       "scene",
       kBalanced,
       "PLAYER STATUS: GODLIKE",
       {"achievement_godlike_player", "achievement_buy_a_car", "achievement_own_10_car_packs",
        "achievement_master_collector", "achievement_own_all_tracks"},
       0},
      {"Godlike1000WithSeventyOne",
       Owning(17, 3, {{"HighScore", 1000}}),
       "71/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car", "achievement_own_10_car_packs", "achievement_master_collector"},
       0},
      {"HighScoreZero",
       Owning(17, 4),
       "72/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car", "achievement_own_10_car_packs", "achievement_master_collector",
        "achievement_own_all_tracks"},
       0},
      // Car packs: every mark the count has reached, however it got there.
      {"TenPacks",
       Owning(10, 1),
       "41/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car", "achievement_own_10_car_packs"},
       0},
      {"ThreePacks", Owning(3, 1), "13/72", "scene", kBalanced, "scene", {"achievement_buy_a_car"}, 0},
      {"ElevenPacks",
       Owning(11, 1),
       "45/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_buy_a_car", "achievement_own_10_car_packs"},
       0},
      // Coins.
      {"Collected999", Owning(1, 1, {{"Collected", 999}}), "5/72", "scene", kBalanced, "scene", {}, 0},
      {"Collected1000",
       Owning(1, 1, {{"Collected", 1000}}),
       "5/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_collect_1000_coins"},
       0},
      {"Collected10000",
       Owning(1, 1, {{"Collected", 10000}}),
       "5/72",
       "scene",
       kBalanced,
       "scene",
       {"achievement_collect_1000_coins", "achievement_collect_10k_coins"},
       0},
      // Games played, and the review at 27 and 100.
      {"TenGames",
       Owning(1, 1, {{"TotalGames", 10}}),
       "5/72",
       "0",
       kBalanced,
       "scene",
       {"achievement_play_10_games"},
       0},
      {"ElevenGames",
       Owning(1, 1, {{"TotalGames", 11}}),
       "5/72",
       "0",
       kBalanced,
       "scene",
       {"achievement_play_10_games"},
       0},
      {"TwentySevenGames",
       Owning(1, 1, {{"TotalGames", 27}, {"TotalScore", 280}}),
       "5/72",
       "10",
       kBalanced,
       "scene",
       {"achievement_play_10_games"},
       1},
      {"TwentyEightGames",
       Owning(1, 1, {{"TotalGames", 28}}),
       "5/72",
       "0",
       kBalanced,
       "scene",
       {"achievement_play_10_games"},
       0},
      {"HundredGames",
       Owning(1, 1, {{"TotalGames", 100}, {"TotalScore", 12345}}),
       "5/72",
       "123",
       kBalanced,
       "scene",
       {"achievement_play_10_games", "achievement_play_100_games"},
       1},
  };
  return kCases;
}

class StatsPage : public ::testing::TestWithParam<Case> {};

// Each row gets a fresh StatsWorld, so reports and review counts start at zero and rows cannot
// affect one another.
TEST_P(StatsPage, FillsTheLabelsAndReportsWhatTheStoredValuesEarn) {
  const Case& c = GetParam();
  StatsWorld w(c.prefs);
  w.page->SetActive(true);  // showing the page fills it
  const KeyValueStore& prefs = w.store;
  const StatsUI& s = *w.stats;
  // These seven labels show a stored number as it is, so the expected text comes from the store. A
  // missing key must show as "0"; a label that was never filled would still read "scene" and fail.
  EXPECT_EQ(s.highScore->text, std::to_string(prefs.GetInt("HighScore")));
  EXPECT_EQ(s.totalScore->text, std::to_string(prefs.GetInt("TotalScore")));
  EXPECT_EQ(s.numberOfGames->text, std::to_string(prefs.GetInt("TotalGames")));
  EXPECT_EQ(s.leftMisses->text, std::to_string(prefs.GetInt("LeftBrain")));
  EXPECT_EQ(s.rightMisses->text, std::to_string(prefs.GetInt("RightBrain")));
  EXPECT_EQ(s.coinsCollected->text, std::to_string(prefs.GetInt("Collected")));
  EXPECT_EQ(s.dodged->text, std::to_string(prefs.GetInt("Dodged")));
  EXPECT_EQ(s.carsOwned->text, c.owned);
  EXPECT_EQ(s.averageScore->text, c.average);
  EXPECT_EQ(s.dominantSide->text, c.verdict);
  EXPECT_EQ(s.status->text, c.status);
  // Compares order and repeats as well as names, so showing the page must refresh it exactly once.
  // A second refresh would list everything twice.
  EXPECT_EQ(w.games.reported, c.achievements);
  EXPECT_EQ(w.review.flows, c.reviews);
  // Nothing is written.
  EXPECT_EQ(w.store.All(), c.prefs);
}

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(StoredValues, StatsPage, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& one) { return one.param.name; });

// Nothing remembers what was already reported. The five achievements of a full garage at GODLIKE
// and the one for 10 games make six, and 27 games also ask for a review on each refresh.
TEST(StatsPageRefresh, ReportsAgainOnEveryRefreshAtTheCount) {
  StatsWorld w(Owning(17, 4, {{"HighScore", 1200}, {"TotalGames", 27}}));
  w.page->SetActive(true);
  w.stats->RefreshText();
  // Counts as the third refresh, after showing the page and RefreshText(). The totals below hold
  // only if the saved values still earn everything when it refreshes.
  w.stats->ClearStats();
  EXPECT_EQ(w.games.reported.size(), 18u);  // six reports, three refreshes
  EXPECT_EQ(std::count(w.games.reported.begin(), w.games.reported.end(), "achievement_godlike_player"), 3);
  EXPECT_EQ(w.review.flows, 3);
}

TEST(StatsPageRefresh, ARankOnceShownStaysWhenNoBandApplies) {
  StatsWorld w(Owning(1, 1, {{"HighScore", 50}}));
  w.page->SetActive(true);
  EXPECT_EQ(w.stats->status->text, "PLAYER STATUS: NOVICE");
  w.store.SetInt("HighScore", 150);  // 5 items: not enough for AVERAGE
  w.stats->RefreshText();
  EXPECT_EQ(w.stats->status->text, "PLAYER STATUS: NOVICE");
  // Shows that the refresh did run, so the old rank above was kept by the page and is not just
  // left over from a refresh that never happened.
  EXPECT_EQ(w.stats->highScore->text, "150");
}

TEST(StatsPageRefresh, WithoutTheServicesTheLabelsStillFill) {
  // Values that would earn achievements and a review if the components were there: 100 games,
  // 20000 coins and a second pack. Two packs and four tracks make 2 * 4 + 4 = 12 items.
  StatsWorld w(Owning(2, 4, {{"HighScore", 7}, {"TotalGames", 100}, {"Collected", 20000}}), false);
  w.page->SetActive(true);
  EXPECT_EQ(w.stats->carsOwned->text, "12/72");
  EXPECT_EQ(w.stats->status->text, "PLAYER STATUS: NOVICE");
  EXPECT_TRUE(w.games.reported.empty());
  EXPECT_EQ(w.review.flows, 0);
}

TEST(StatsPageRefresh, AClosedPageIsNotFilled) {
  StatsWorld w(Owning(1, 1, {{"HighScore", 70}}));
  w.scene.RunFrame({});
  EXPECT_EQ(w.stats->highScore->text, "scene");
  // A search by type passes over a hidden page, so code that looks for it this way gets null while
  // the popup is closed.
  EXPECT_EQ(w.scene.FindObjectOfType<StatsUI>(), nullptr);
}

// Without the statistics page ever opened: the long-term achievements come at start-up from the
// saved counts, and again as soon as a count passes its mark during the session.
TEST(AchievementWatch, ReportsAtStartUpAndAsTheCountsMove) {
  Scenario s;
  // 11 games is already past the mark of 10, so the start-up check has to accept a count beyond
  // the mark and not only one that lands on it.
  s.Run(std::vector<std::string>{"set FirstOpen 1", "set BUY2 1", "set BUY3 1", "set TotalGames 11"});
  s.Run("frames 2");
  nlohmann::json reported = s.Dump()["achievements"];
  // Looks for the names it needs and ignores order and any others, unlike the exact lists used for
  // the page.
  for (const char* name : {"achievement_buy_a_car", "achievement_play_10_games"})
    EXPECT_NE(std::find(reported.begin(), reported.end(), name), reported.end()) << name << " in " << reported;
  // One frame after the change has to be enough for the new count to be noticed.
  s.Run(std::vector<std::string>{"set Collected 1000", "frames 1"});
  reported = s.Dump()["achievements"];
  EXPECT_NE(std::find(reported.begin(), reported.end(), "achievement_collect_1000_coins"), reported.end()) << reported;
  // Nothing moved: nothing reported again.
  s.Run("frames 5");
  // The list was filled in the dumps before, so it has to hold new reports only and not build up
  // over the session.
  EXPECT_TRUE(s.Dump()["achievements"].empty());
}

}  // namespace
}  // namespace lw::testing
