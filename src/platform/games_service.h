// What the game needs of an online games service: sign-in of the local user, one leaderboard,
// achievements, and the service's own screens for both.
//
// Threads: main thread only; completion callbacks run on the main thread, later.
// Errors: the four set-up calls and Authenticate may throw ServiceError; the game catches it
// around its sign-in sequence. Reports never throw: their outcome goes to the callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lw {

// The client configuration; the game builds it with every option at its default.
struct GamesClientConfiguration {
  bool enableSavedGames = false;
  bool requestEmail = false;
  bool requestServerAuthCode = false;
};

class GamesService {
 public:
  virtual ~GamesService() = default;

  // Sign-in, in the order the game calls them. Each run of the sequence starts the platform
  // anew.
  virtual void InitializeInstance(const GamesClientConfiguration& configuration) = 0;
  virtual void SetDebugLogEnabled(bool enabled) = 0;
  // Makes this service the game's social platform.
  virtual void Activate() = 0;
  // Asks the local user to authenticate; the callback gets whether that succeeded.
  virtual void AuthenticateLocalUser(std::function<void(bool)> onDone) = 0;
  virtual bool IsLocalUserAuthenticated() const = 0;
  // The signed-in user's name as the service shows it; empty while signed out or where the
  // service tells none.
  virtual std::string LocalUserName() const { return {}; }

  // Reports; the callback gets whether the service accepted the report.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) = 0;
  // `percent` 100.0 unlocks. Reporting an achievement that is already unlocked changes nothing.
  virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) = 0;

  // The service's screens, over the game.
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
};

}  // namespace lw
