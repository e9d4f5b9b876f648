// What the score and the statistics page report to the games service. The games-service
// component, in a folder above, implements it; scoring finds it as the single one in the scene
// at each report and skips the report when none is shown.
#pragma once

namespace lw {

class Achievements {
 public:
  virtual void Achievement20() = 0;
  virtual void Achievement100() = 0;
  virtual void Achievement200() = 0;
  virtual void Achievement500() = 0;
  virtual void Achievement1000() = 0;
  virtual void AchievementCars1() = 0;
  virtual void AchievementCars10() = 0;
  virtual void AchievementCars17() = 0;
  virtual void AchievementCoin1000() = 0;
  virtual void AchievementCoins10000() = 0;
  virtual void AchievementAllTracks() = 0;
  virtual void AchievementPlay10Games() = 0;
  virtual void AchievementPlay100Games() = 0;
  virtual void AchievementGodlike() = 0;

 protected:
  ~Achievements() = default;
};

}  // namespace lw
