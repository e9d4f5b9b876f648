// The games service on a desktop: the player signs in to a local profile; the leaderboard and
// the achievements are kept by LocalGamesStore in the data folder, and each has a screen of its
// own over the game. Sign-in completes a frame later through the main-thread queue, as an online
// service's would. Reports while signed out are refused, as an online service refuses them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backends/local/local_games_store.h"
#include "platform/games_service.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw::local {

// "4200" -> "4,200": counts written the way a player reads them at a glance.
std::string Grouped(std::int64_t n);

// How far the player is towards an achievement: "3 / 10 packs".
struct AchievementProgress {
  std::int64_t current = 0;
  std::int64_t goal = 0;
  std::string unit;
};

// The game's leaderboard and achievements, as the service's console would list them.
struct GamesCatalogue {
  struct Item {
    std::string id;
    std::string title;
    std::string description;  // what it takes; may be empty
    // Where the player stands now; empty where the game does not count towards it.
    std::function<AchievementProgress()> progress;
  };
  Item leaderboard;
  std::vector<Item> achievements;
};

// A leaderboard submission or an achievement report, as the game made it.
struct GamesReport {
  std::string id;
  std::int64_t score = 0;  // submissions only
};

class LocalGamesService final : public GamesService {
 public:
  enum class SignInMode { Succeed, Refuse, Error };

  // `scene`, `queue` and `store` are non-owning and must outlive the service.
  LocalGamesService(Scene& scene, MainThreadQueue& queue, LocalGamesStore& store, GamesCatalogue catalogue);

  void InitializeInstance(const GamesClientConfiguration& configuration) override;
  void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  void Activate() override;
  void AuthenticateLocalUser(std::function<void(bool)> onDone) override;
  bool IsLocalUserAuthenticated() const override { return signedIn_; }
  std::string LocalUserName() const override { return signedIn_ ? store_.player() : std::string(); }
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override;
  void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

  // How the next sign-ins end; Error makes the sign-in sequence raise at its first step.
  void SetSignInMode(SignInMode mode) { mode_ = mode; }
  // As if the player had signed in or out through the service's own controls.
  void SignInNow();
  void SignOut();

  std::vector<GamesReport> TakeSubmissions();
  std::vector<GamesReport> TakeAchievementReports();
  bool leaderboardShown() const;
  bool achievementsShown() const;

 private:
  void BuildScreens();
  void FillLeaderboard();
  void FillAchievements();
  void SetSignedIn(bool signedIn);
  std::string TitleOf(const std::string& achievementId) const;

  Scene& scene_;
  MainThreadQueue& queue_;
  LocalGamesStore& store_;
  GamesCatalogue catalogue_;
  SignInMode mode_ = SignInMode::Succeed;
  bool initialized_ = false;
  bool debugLog_ = false;
  bool signedIn_ = false;
  std::vector<GamesReport> submissions_;
  std::vector<GamesReport> achievementReports_;

  // One line of the leaderboard: its columns, its backdrop and the mark of the player's own row.
  struct BoardRow {
    Image* backdrop;
    Label* rank;
    Label* player;
    Label* score;
    Label* date;
  };
  // One achievement: its mark, title, description and its unlock date or progress.
  struct AchievementRow {
    Image* mark;
    Label* title;
    Label* about;
    Label* state;
  };

  GameObject* leaderboardScreen_ = nullptr;
  Label* leaderboardPlayer_ = nullptr;
  std::vector<BoardRow> leaderboardRows_;
  GameObject* achievementsScreen_ = nullptr;
  Label* achievementsSummary_ = nullptr;
  std::vector<AchievementRow> achievementRows_;
  // The score this session last put on the board, which the board marks as the player's own row.
  std::optional<std::int64_t> lastEntered_;
};

}  // namespace lw::local
