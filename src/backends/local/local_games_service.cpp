#include "backends/local/local_games_service.h"

#include "backends/local/local_ui.h"
#include "backends/local/wall_clock.h"
#include "platform/log.h"
#include "platform/service_error.h"

namespace lw::local {

namespace {
constexpr Color kGold{1.f, 0.84f, 0.3f, 1.f};
constexpr Color kDim{0.6f, 0.64f, 0.72f, 1.f};
constexpr Color kGreen{0.35f, 0.9f, 0.45f, 1.f};
// The red, green and blue of kGold at low opacity, so the gold text of the player's own row stays
// readable on it.
constexpr Color kOwnRow{1.f, 0.84f, 0.3f, 0.22f};
constexpr Color kRow{1.f, 1.f, 1.f, 0.05f};

std::string Indexed(const std::string& name, std::size_t i) { return name + "[" + std::to_string(i) + "]"; }

// Shades the screen behind an overlay and lays its panel.
void Backing(Scene& scene, GameObject& root, float height) {
  auto& shade = root.AddComponent<Image>();
  shade.sprite = scene.assets().FindSprite("ui/backdrop");
  shade.color = {0.f, 0.f, 0.f, 0.75f};
  Panel(scene, "", root, 0.f, 0.f, 960.f, height, "ui/panel", {0.13f, 0.16f, 0.24f, 1.f});
}
}  // namespace

std::string Grouped(std::int64_t n) {
  // Through the unsigned magnitude, so the lowest 64-bit number has one too.
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::string digits = std::to_string(magnitude);
  // Works from the right, so that the commas already put in do not shift the places still to come:
  // 1234567 has 7 digits, gets a comma at 4 and then at 1, and becomes 1,234,567. With three
  // digits or fewer the loop does not run.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return n < 0 ? "-" + digits : digits;
}

LocalGamesService::LocalGamesService(Scene& scene, MainThreadQueue& queue, LocalGamesStore& store,
                                     GamesCatalogue catalogue)
    : scene_(scene), queue_(queue), store_(store), catalogue_(std::move(catalogue)) {
  BuildScreens();
}

void LocalGamesService::BuildScreens() {
  {
    GameObject& root = OverlayRoot(scene_, "LocalGames.leaderboard");
    Backing(scene_, root, 1500.f);
    Text(scene_, "", root, 0.f, 640.f, 860.f, 110.f, catalogue_.leaderboard.title, 56.f, kGold);
    leaderboardPlayer_ = &Text(scene_, "LocalGames.player", root, 0.f, 555.f, 860.f, 60.f, "", 36.f, kDim);
    // Column heads, then one line a score: rank, player, score, date.
    constexpr float kRankX = -375.f, kPlayerX = -150.f, kScoreX = 95.f, kDateX = 335.f;
    const float headY = 475.f;
    Text(scene_, "", root, kRankX, headY, 120.f, 50.f, "RANK", 28.f, kDim);
    Text(scene_, "", root, kPlayerX, headY, 300.f, 50.f, "PLAYER", 28.f, kDim, TextAlign::Left);
    Text(scene_, "", root, kScoreX, headY, 180.f, 50.f, "SCORE", 28.f, kDim, TextAlign::Right);
    Text(scene_, "", root, kDateX, headY, 200.f, 50.f, "DATE", 28.f, kDim);
    for (std::size_t i = 0; i < LocalGamesStore::kBestScores; ++i) {
      const std::string name = Indexed("LocalGames.best", i);
      // Rows are 95 apart and 84 high, which leaves a gap of 11: row 0 sits at 400, row 1 at 305.
      const float y = 400.f - 95.f * static_cast<float>(i);
      BoardRow row{};
      row.backdrop = &Panel(scene_, name, root, 0.f, y, 900.f, 84.f, "ui/pill", kRow);
      row.backdrop->raycastTarget = false;
      // The columns hang below the row's backdrop. As the backdrop is centred at x 0, the same x
      // values line up with the heads, which hang below the root.
      GameObject& line = row.backdrop->gameObject();
      row.rank = &Text(scene_, name + ".rank", line, kRankX, 0.f, 120.f, 70.f, "", 42.f);
      row.player = &Text(scene_, name + ".player", line, kPlayerX, 0.f, 300.f, 70.f, "", 38.f, {}, TextAlign::Left);
      row.score = &Text(scene_, name + ".score", line, kScoreX, 0.f, 180.f, 70.f, "", 44.f, {}, TextAlign::Right);
      row.date = &Text(scene_, name + ".date", line, kDateX, 0.f, 200.f, 60.f, "", 30.f, kDim);
      leaderboardRows_.push_back(row);
    }
    // The handler reads leaderboardScreen_ when it is pressed, so it does not matter that the
    // member is set only after the button is made.
    PushButton(scene_, "LocalGames.CloseLeaderboard", root, 0.f, -640.f, 420.f, 120.f, "CLOSE",
               [this] { leaderboardScreen_->SetActive(false); });
    leaderboardScreen_ = &root;
  }
  {
    GameObject& root = OverlayRoot(scene_, "LocalGames.achievements");
    Backing(scene_, root, 1820.f);
    Text(scene_, "", root, 0.f, 830.f, 860.f, 90.f, "ACHIEVEMENTS", 60.f, kGold);
    achievementsSummary_ = &Text(scene_, "LocalGames.unlocked", root, 0.f, 760.f, 860.f, 50.f, "", 34.f, kDim);
    for (std::size_t i = 0; i < catalogue_.achievements.size(); ++i) {
      const std::string name = Indexed("LocalGames.achievement", i);
      // One row for each catalogue entry, 100 apart: entry 0 at 680, entry 2 at 480. The title
      // sits a little above that height and the description a little below.
      const float y = 680.f - 100.f * static_cast<float>(i);
      AchievementRow row{};
      row.mark = &Panel(scene_, "", root, -410.f, y, 56.f, 56.f, "icon/lock", kDim);
      row.mark->raycastTarget = false;
      row.title = &Text(scene_, name, root, -100.f, y + 18.f, 540.f, 48.f, "", 36.f, {}, TextAlign::Left);
      row.about = &Text(scene_, name + ".about", root, -100.f, y - 22.f, 540.f, 36.f, "", 26.f, kDim, TextAlign::Left);
      row.state = &Text(scene_, name + ".state", root, 320.f, y, 290.f, 70.f, "", 28.f, kDim, TextAlign::Right);
      achievementRows_.push_back(row);
    }
    PushButton(scene_, "LocalGames.CloseAchievements", root, 0.f, -835.f, 420.f, 100.f, "CLOSE",
               [this] { achievementsScreen_->SetActive(false); });
    achievementsScreen_ = &root;
  }
}

void LocalGamesService::InitializeInstance(const GamesClientConfiguration& /*configuration*/) {
  // Thrown before initialized_ is set, so after a first failed attempt Activate throws too.
  if (mode_ == SignInMode::Error)
    throw ServiceError("Games service: the local player profile cannot be opened (sign-in error)");
  initialized_ = true;
}

void LocalGamesService::Activate() {
  if (!initialized_) throw ServiceError("Games service: activated before it was initialised");
}

void LocalGamesService::AuthenticateLocalUser(std::function<void(bool)> onDone) {
  const SignInMode mode = mode_;
  // Answered in a later frame, as an online service answers.
  queue_.Post([this, mode, onDone = std::move(onDone)] {
    const bool ok = mode == SignInMode::Succeed;
    if (ok)
      SetSignedIn(true);
    else if (debugLog_)
      log::Info("Games service: sign-in refused");
    if (onDone) onDone(ok);
  });
}

void LocalGamesService::SignInNow() {
  // Also changes the mode, so that later sign-in requests succeed as well.
  mode_ = SignInMode::Succeed;
  SetSignedIn(true);
}

void LocalGamesService::SignOut() { SetSignedIn(false); }

void LocalGamesService::SetSignedIn(bool signedIn) {
  if (signedIn_ == signedIn) return;
  signedIn_ = signedIn;
  log::Info(signedIn ? "Games service: signed in as " + store_.player() : "Games service: signed out");
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> onDone) {
  // Listed before the sign-in check, so TakeSubmissions also shows scores that were refused.
  submissions_.push_back({leaderboardId, score});
  // Taken now, so that signing out before the queued answer runs does not change what the caller
  // hears.
  const bool accepted = signedIn_;
  // The order of the tests matters: Submit runs only when signed in, and runs for any board. The
  // score is remembered for the highlighted row only if the store took it and it belongs to the
  // board on screen.
  if (accepted && store_.Submit(leaderboardId, score, LocalDate()) && leaderboardId == catalogue_.leaderboard.id)
    lastEntered_ = score;
  if (onDone) queue_.Post([accepted, onDone = std::move(onDone)] { onDone(accepted); });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> onDone) {
  achievementReports_.push_back({achievementId, 0});
  const bool accepted = signedIn_;
  // Unlocking twice changes nothing: the first date stays.
  if (accepted && percent >= 100.0 && store_.Unlock(achievementId, LocalDate()) && debugLog_)
    log::Info("Games service: achievement unlocked: " + TitleOf(achievementId));
  if (onDone) queue_.Post([accepted, onDone = std::move(onDone)] { onDone(accepted); });
}

std::string LocalGamesService::TitleOf(const std::string& achievementId) const {
  for (const auto& item : catalogue_.achievements)
    if (item.id == achievementId) return item.title;
  // An id that is not in the catalogue stands for itself in the log.
  return achievementId;
}

void LocalGamesService::ShowLeaderboardUI() {
  // Filled on each opening, because the store and the player may have changed since. The other
  // screen is hidden so that the two never overlap.
  FillLeaderboard();
  achievementsScreen_->SetActive(false);
  leaderboardScreen_->SetActive(true);
}

void LocalGamesService::ShowAchievementsUI() {
  FillAchievements();
  leaderboardScreen_->SetActive(false);
  achievementsScreen_->SetActive(true);
}

void LocalGamesService::FillLeaderboard() {
  leaderboardPlayer_->text = "Best scores of " + store_.player();
  // The code below counts on the best score coming first, both for the rank numbers and for
  // falling back to row 0.
  const auto& best = store_.Best(catalogue_.leaderboard.id);
  // The player's own row: the score this session last entered, else the player's best.
  std::size_t own = 0;
  // The search does not stop at the first match, so of equal scores the lowest row is marked: with
  // 900, 700, 700 and a last entry of 700, own becomes 2. A score no longer in the list leaves own
  // at 0.
  if (lastEntered_)
    for (std::size_t i = 0; i < best.size(); ++i)
      if (best[i].score == *lastEntered_) own = i;
  for (std::size_t i = 0; i < leaderboardRows_.size(); ++i) {
    const BoardRow& row = leaderboardRows_[i];
    const bool filled = i < best.size();
    // On an empty board own is still 0, and the test of filled keeps that row from being marked as
    // the player's.
    const bool mine = filled && i == own;
    row.rank->text = filled ? std::to_string(i + 1) : "";
    // With no scores at all the first row carries the notice and the others stay blank.
    row.player->text = filled ? store_.player() + (mine ? "  (YOU)" : "") : (i == 0 ? "No score yet" : "");
    row.score->text = filled ? Grouped(best[i].score) : "";
    row.date->text = filled ? best[i].date : "";
    // Unused rows keep their place but turn fully transparent.
    row.backdrop->color = mine ? kOwnRow : (filled ? kRow : Color{0.f, 0.f, 0.f, 0.f});
    // Both colours are set each time, as a row that was gold at the last opening may now hold
    // another score. The date stays dim throughout.
    for (Label* column : {row.rank, row.player, row.score}) column->color = mine ? kGold : Color{};
  }
}

void LocalGamesService::FillAchievements() {
  std::size_t unlocked = 0;
  for (std::size_t i = 0; i < catalogue_.achievements.size(); ++i) {
    const auto& item = catalogue_.achievements[i];
    // Relies on BuildScreens having made one row per catalogue entry in the same order; a
    // catalogue that grew afterwards would run past the rows.
    const AchievementRow& row = achievementRows_[i];
    // A null pointer means the achievement is still locked; otherwise it points to the date of
    // unlocking.
    const std::string* date = store_.UnlockedOn(item.id);
    if (date) ++unlocked;
    row.title->text = item.title;
    row.title->color = date ? Color{} : Color{0.85f, 0.87f, 0.92f, 1.f};
    row.about->text = item.description;
    if (date) {
      row.state->text = "Unlocked\n" + *date;
      row.state->color = kGreen;
    } else if (item.progress) {
      // Asked for anew on each filling, so the figures are current. A progress of 1250 towards
      // 5000 with the unit "coins" reads "1,250 / 5,000 coins"; with an empty unit the trailing
      // space goes too.
      const AchievementProgress p = item.progress();
      row.state->text = Grouped(p.current) + " / " + Grouped(p.goal) + (p.unit.empty() ? "" : " " + p.unit);
      row.state->color = kDim;
    } else {
      row.state->text = "Locked";
      row.state->color = kDim;
    }
    row.mark->sprite = scene_.assets().FindSprite(date ? "icon/check" : "icon/lock");
    row.mark->color = date ? kGreen : kDim;
  }
  achievementsSummary_->text = std::to_string(unlocked) + " of " + std::to_string(catalogue_.achievements.size()) +
                               " unlocked";
}

std::vector<GamesReport> LocalGamesService::TakeSubmissions() {
  std::vector<GamesReport> out;
  // The swap hands over the whole list and leaves an empty one, so each report is returned once.
  out.swap(submissions_);
  return out;
}

std::vector<GamesReport> LocalGamesService::TakeAchievementReports() {
  std::vector<GamesReport> out;
  out.swap(achievementReports_);
  return out;
}

bool LocalGamesService::leaderboardShown() const { return leaderboardScreen_->activeSelf(); }
bool LocalGamesService::achievementsShown() const { return achievementsScreen_->activeSelf(); }

}  // namespace lw::local
