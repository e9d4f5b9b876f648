// The games-service component: signs the player in, submits the run's score to the leaderboard,
// opens the service's screens and reports the fourteen achievements. It keeps no state of its
// own: whether the player is signed in is the service's to know, and every result the service
// reports is ignored, so the game plays the same signed in or not.
#pragma once

#include "platform/component.h"
#include "scoring/achievements.h"

namespace lw {

class Leaderboards : public Component, public Achievements {
 public:
  // Signs in by itself on its first frame.
  void Start() override;

  // Buttons.
  void SignInToGamesService();  // the sign-in sequence, then the "LoginToGoogle" event, also after a failure
  void ShowLeaderboard();
  void ShowAchievements();

  // The game-over popup, when the run reached the high score; submits only while signed in.
  void AddScoreToLeaderboard();

  // Reported as complete whether or not the player is signed in.
  void Achievement20() override;
  void Achievement100() override;
  void Achievement200() override;
  void Achievement500() override;
  void Achievement1000() override;
  void AchievementCars1() override;
  void AchievementCars10() override;
  void AchievementCars17() override;
  void AchievementCoin1000() override;
  void AchievementCoins10000() override;
  void AchievementAllTracks() override;
  void AchievementPlay10Games() override;
  void AchievementPlay100Games() override;
  void AchievementGodlike() override;

 private:
  // The sign-in sequence: starts the platform and asks the local user to authenticate. An error
  // on the way ends it and goes to the development log; the game goes on signed out.
  void SignIn();
  void Report(const char* achievementId);
};

}  // namespace lw
