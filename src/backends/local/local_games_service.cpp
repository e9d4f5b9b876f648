#include "backends/local/local_games_service.h"

#include "backends/local/local_ui.h"
#include "backends/local/wall_clock.h"
#include "platform/log.h"
#include "platform/service_error.h"

namespace lw::local {

namespace {
constexpr Color kGold{1.f, 0.84f, 0.3f, 1.f};
constexpr Color kDim{0.6f, 0.64f, 0.72f, 1.f};

std::string Indexed(const std::string& name, std::size_t i) { return name + "[" + std::to_string(i) + "]"; }
}  // namespace

LocalGamesService::LocalGamesService(Scene& scene, MainThreadQueue& queue, LocalGamesStore& store,
                                     GamesCatalogue catalogue)
    : scene_(scene), queue_(queue), store_(store), catalogue_(std::move(catalogue)) {
  BuildScreens();
}

void LocalGamesService::BuildScreens() {
  {
    GameObject& root = OverlayRoot(scene_, "LocalGames.leaderboard");
    auto& shade = root.AddComponent<Image>();
    shade.sprite = scene_.assets().FindSprite("ui/backdrop");
    shade.color = {0.f, 0.f, 0.f, 0.75f};
    Panel(scene_, "", root, 0.f, 0.f, 940.f, 1500.f, "ui/panel", {0.13f, 0.16f, 0.24f, 1.f});
    Text(scene_, "", root, 0.f, 640.f, 860.f, 110.f, catalogue_.leaderboard.title, 64.f, kGold);
    leaderboardPlayer_ = &Text(scene_, "LocalGames.player", root, 0.f, 540.f, 860.f, 70.f, "", 38.f, kDim);
    for (std::size_t i = 0; i < LocalGamesStore::kBestScores; ++i)
      leaderboardRows_.push_back(&Text(scene_, Indexed("LocalGames.best", i), root, 0.f,
                                       430.f - 95.f * static_cast<float>(i), 820.f, 80.f, "", 44.f, {},
                                       TextAlign::Left));
    PushButton(scene_, "LocalGames.CloseLeaderboard", root, 0.f, -640.f, 420.f, 120.f, "CLOSE",
               [this] { leaderboardScreen_->SetActive(false); });
    leaderboardScreen_ = &root;
  }
  {
    GameObject& root = OverlayRoot(scene_, "LocalGames.achievements");
    auto& shade = root.AddComponent<Image>();
    shade.sprite = scene_.assets().FindSprite("ui/backdrop");
    shade.color = {0.f, 0.f, 0.f, 0.75f};
    Panel(scene_, "", root, 0.f, 0.f, 940.f, 1760.f, "ui/panel", {0.13f, 0.16f, 0.24f, 1.f});
    Text(scene_, "", root, 0.f, 790.f, 860.f, 100.f, "ACHIEVEMENTS", 64.f, kGold);
    achievementsSummary_ = &Text(scene_, "LocalGames.unlocked", root, 0.f, 705.f, 860.f, 60.f, "", 36.f, kDim);
    for (std::size_t i = 0; i < catalogue_.achievements.size(); ++i) {
      const float y = 610.f - 92.f * static_cast<float>(i);
      auto& mark = Panel(scene_, "", root, -390.f, y, 60.f, 60.f, "icon/lock", kDim);
      mark.raycastTarget = false;
      achievementMarks_.push_back(&mark);
      achievementRows_.push_back(&Text(scene_, Indexed("LocalGames.achievement", i), root, 50.f, y, 760.f, 80.f, "",
                                       38.f, {}, TextAlign::Left));
    }
    PushButton(scene_, "LocalGames.CloseAchievements", root, 0.f, -780.f, 420.f, 110.f, "CLOSE",
               [this] { achievementsScreen_->SetActive(false); });
    achievementsScreen_ = &root;
  }
}

void LocalGamesService::InitializeInstance(const GamesClientConfiguration& /*configuration*/) {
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
      Log::Info("Games service: sign-in refused");
    if (onDone) onDone(ok);
  });
}

void LocalGamesService::SignInNow() {
  mode_ = SignInMode::Succeed;
  SetSignedIn(true);
}

void LocalGamesService::SignOut() { SetSignedIn(false); }

void LocalGamesService::SetSignedIn(bool signedIn) {
  if (signedIn_ == signedIn) return;
  signedIn_ = signedIn;
  Log::Info(signedIn ? "Games service: signed in as " + store_.player() : "Games service: signed out");
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> onDone) {
  submissions_.push_back({leaderboardId, score});
  const bool accepted = signedIn_;
  if (accepted) store_.Submit(leaderboardId, score, LocalDate());
  if (onDone) queue_.Post([accepted, onDone = std::move(onDone)] { onDone(accepted); });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> onDone) {
  achievementReports_.push_back({achievementId, 0});
  const bool accepted = signedIn_;
  // Unlocking twice changes nothing: the first date stays.
  if (accepted && percent >= 100.0 && store_.Unlock(achievementId, LocalDate()) && debugLog_)
    Log::Info("Games service: achievement unlocked: " + TitleOf(achievementId));
  if (onDone) queue_.Post([accepted, onDone = std::move(onDone)] { onDone(accepted); });
}

std::string LocalGamesService::TitleOf(const std::string& achievementId) const {
  for (const auto& item : catalogue_.achievements)
    if (item.id == achievementId) return item.title;
  return achievementId;
}

void LocalGamesService::ShowLeaderboardUI() {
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
  const auto& best = store_.Best(catalogue_.leaderboard.id);
  for (std::size_t i = 0; i < leaderboardRows_.size(); ++i) {
    std::string text;
    if (i < best.size())
      text = std::to_string(i + 1) + ".   " + std::to_string(best[i].score) + "   " + best[i].date;
    else if (i == 0)
      text = "No score yet: set a high score!";
    leaderboardRows_[i]->text = text;
  }
}

void LocalGamesService::FillAchievements() {
  std::size_t unlocked = 0;
  for (std::size_t i = 0; i < catalogue_.achievements.size(); ++i) {
    const auto& item = catalogue_.achievements[i];
    const std::string* date = store_.UnlockedOn(item.id);
    if (date) ++unlocked;
    achievementRows_[i]->text = item.title + (date ? "   " + *date : "");
    achievementRows_[i]->color = date ? Color{} : kDim;
    achievementMarks_[i]->sprite = scene_.assets().FindSprite(date ? "icon/check" : "icon/lock");
    achievementMarks_[i]->color = date ? Color{0.35f, 0.9f, 0.45f, 1.f} : kDim;
  }
  achievementsSummary_->text = std::to_string(unlocked) + " of " + std::to_string(catalogue_.achievements.size()) +
                               " unlocked";
}

std::vector<GamesReport> LocalGamesService::TakeSubmissions() {
  std::vector<GamesReport> out;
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
