// The games-service component: signs the player in, submits the run's score to the leaderboard,
// opens the service's screens and reports the fourteen achievements. It keeps no state of its
// own: whether the player is signed in is the service's to know, and every result the service
// reports is ignored, so the game plays the same signed in or not.
#pragma once

#include "platform/component.h"

namespace lw {

class GoogleLeaderboards : public Component {
 public:
  // Signs in by itself on its first frame.
  void Start() override;

  // Buttons.
  void LoginToGPGS();  // the sign-in sequence, then the "LoginToGoogle" event, also after a failure
  void ShowLeaderboard();
  void ShowAchievements();

  // The game-over popup, when the run reached the high score; submits only while signed in.
  void AddScoreToLeaderboard();

  // Reported as complete whether or not the player is signed in.
  void Achievement20();
  void Achievement100();
  void Achievement200();
  void Achievement500();
  void Achievement1000();
  void AchievementCars1();
  void AchievementCars10();
  void AchievementCars17();
  void AchievementCoin1000();
  void AchievementCoins10000();
  void AchievementAllTracks();
  void AchievementPlay10Games();
  void AchievementPlay100Games();
  void AchievementGodlike();

 private:
  // The sign-in sequence: starts the platform and asks the local user to authenticate. An error
  // on the way ends it and goes to the development log; the game goes on signed out.
  void SignIn();
  void Report(const char* achievementId);
};

}  // namespace lw
