#include "platform/log.h"
#include "platform/ui.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "services/leaderboards.h"
#include "services/push_messages.h"
#include "services/review_request.h"
#include "services/rewarded_ads.h"
#include "services/share_score.h"
#include "services/sign_in_caption.h"
#include "services/store_rating.h"

namespace lw {

namespace {

constexpr Color kServiceBlue{0.2f, 0.55f, 0.85f, 1.f};
constexpr Color kReviewGold{0.93f, 0.66f, 0.18f, 1.f};
constexpr Color kShareGreen{0.2f, 0.7f, 0.45f, 1.f};
constexpr Color kAdvertPurple{0.6f, 0.35f, 0.85f, 1.f};

// Made by the builders that ran earlier; a missing one is an error of the scene, not a reason
// to stop building it.
GameObject* Needed(SceneBuilder& b, const std::string& name) {
  GameObject* object = b.scene.FindAny(name);
  if (!object) log::Error("Scene: no " + name + " for the online services");
  return object;
}

Button* NeededButton(SceneBuilder& b, const std::string& name) {
  GameObject* object = Needed(b, name);
  if (!object) return nullptr;
  auto* button = object->GetComponent<Button>();
  if (!button) log::Error("Scene: " + name + " is not a button");
  return button;
}

template <class T>
T& ServiceObject(SceneBuilder& b, GameObject& parent, const char* name) {
  return b.Object(name, &parent).AddComponent<T>();
}

}  // namespace

void BuildServices(SceneBuilder& b) {
  // One object per component, so that each is the single one of its class in the scene.
  GameObject& root = b.Object("Services");
  auto* games = &ServiceObject<Leaderboards>(b, root, "Leaderboards");
  auto* ads = &ServiceObject<RewardedAds>(b, root, "RewardedAds");
  auto* share = &ServiceObject<ShareScore>(b, root, "ShareScore");
  auto* review = &ServiceObject<ReviewRequest>(b, root, "ReviewRequest");
  auto* rate = &ServiceObject<StoreRating>(b, root, "StoreRating");
  ServiceObject<PushMessages>(b, root, "PushMessages");

  // The main menu's bottom rows.
  if (GameObject* menu = Needed(b, "UIManager.mainMenu")) {
    Button& signIn = b.MakeButton(
        "Leaderboards.SignInToGamesService", menu, UiRect::Centered(-345, -275, 330, 120),
        [games] { games->SignInToGamesService(); }, SignInCaption::kSignedOut, "icon/person", kServiceBlue);
    // The menu is hidden while the scene is built, so the caption is found among all children.
    for (GameObject* child : signIn.gameObject().children())
      if (auto* label = child->GetComponent<Label>()) signIn.gameObject().AddComponent<SignInCaption>().caption = label;
    b.MakeButton(
        "Leaderboards.ShowLeaderboard", menu, UiRect::Centered(0, -275, 330, 120),
        [games] { games->ShowLeaderboard(); }, "SCORES", "icon/leaderboard", kServiceBlue);
    b.MakeButton(
        "Leaderboards.ShowAchievements", menu, UiRect::Centered(345, -275, 330, 120),
        [games] { games->ShowAchievements(); }, "AWARDS", "icon/trophy", kServiceBlue);
    b.MakeButton(
        "ReviewRequest.AskForReview", menu, UiRect::Centered(-180, -870, 330, 110),
        [review] { review->AskForReview(); }, "REVIEW", "icon/review", kReviewGold);
    b.MakeButton(
        "StoreRating.RateUs", menu, UiRect::Centered(180, -870, 330, 110), [rate] { rate->RateUs(); }, "RATE",
        "icon/star", kReviewGold);
  }

  // The game-over popup: both shares and the 200-coin advert.
  if (GameObject* gameOver = Needed(b, "GameOver")) {
    if (Button* sher = NeededButton(b, "GameOverPopUp.shareButton"))
      sher->AddListener([share] { share->ShareWithCapture(); });
    b.MakeButton(
        "ShareScore.ShareWithoutCapture", gameOver, UiRect::Centered(200, -260, 360, 120),
        [share] { share->ShareWithoutCapture(); }, "SHARE TEXT", "icon/share", kShareGreen);
    b.MakeButton(
        "RewardedAds.OfferBonusCoins", gameOver, UiRect::Centered(200, -400, 360, 120),
        [ads] {
          ads->OfferBonusCoins();
          ads->UserChoseToWatchAd();
        },
        "+200", "icon/video", kAdvertPurple);
  }

  // The triple-coin offer's watch button (the garage's).
  if (Button* watch = NeededButton(b, "RewardedAds.OfferTripleCoins"))
    watch->AddListener([ads] {
      ads->OfferTripleCoins();
      ads->UserChoseToWatchAd();
    });
}

}  // namespace lw
