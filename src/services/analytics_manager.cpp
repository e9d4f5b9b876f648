/*
 * Each method looks up the scene's custom-event service at the moment of the call and hands it one
 * value, so the component stores nothing between calls. Where the scene has no such service, the
 * calls do nothing.
 */
#include "services/analytics_manager.h"

#include "frame/managers.h"
#include "platform/scene.h"
#include "scoring/score_manager.h"

namespace lw {

void AnalyticsManager::SendScoreAnalytic() {
  CustomEventAnalytics* analytics = scene().services().customEvents;
  const ScoreManager* score = Managers::Score();
  // Without a score manager there is no score to send; the event is then dropped, not kept for
  // later.
  if (!analytics || !score) return;
  AnalyticsParams params;
  params["playerScore"] = score->currentScore;
  analytics->CustomEvent("Score", params);  // the result code changes nothing
}

void AnalyticsManager::SendUserAgeAnalytic(std::int32_t birthYear) {
  if (CustomEventAnalytics* analytics = scene().services().customEvents) analytics->SetUserBirthYear(birthYear);
}

void AnalyticsManager::SendGenderAnalytic(AnalyticsGender gender) {
  if (CustomEventAnalytics* analytics = scene().services().customEvents) analytics->SetUserGender(gender);
}

void AnalyticsManager::SendUserIDAnalytic(const std::string& id) {
  if (CustomEventAnalytics* analytics = scene().services().customEvents) analytics->SetUserId(id);
}

}  // namespace lw
