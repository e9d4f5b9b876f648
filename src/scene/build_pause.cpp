// The pause overlay and the keys of the screens. Made last, so that the overlay lies above
// everything else that is drawn.
#include <string>

#include "platform/game_object.h"
#include "platform/ui.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "screens/pause_menu.h"
#include "screens/screen_keys.h"

namespace lw {

namespace {
const Color kGo{0.22f, 0.72f, 0.36f, 1.f};
const Color kQuiet{0.27f, 0.30f, 0.45f, 1.f};
const Color kMutedInk{0.74f, 0.78f, 0.88f, 1.f};

Button* ButtonNamed(SceneBuilder& b, const std::string& name) {
  GameObject* object = b.scene.FindAny(name);
  return object ? object->GetComponent<Button>() : nullptr;
}
}  // namespace

void BuildPauseAndKeys(SceneBuilder& b) {
  GameObject& holder = b.Object("PauseMenu", b.canvas);
  PauseMenu& pause = holder.AddComponent<PauseMenu>();

  // The veil takes every press, so the run's own buttons below wait with the road.
  GameObject& overlay = b.Ui("PauseMenu.overlay", b.canvas, UiRect::Fill());
  auto& veil = overlay.AddComponent<Image>();
  veil.sprite = b.SpriteNamed("ui/backdrop");
  veil.color = {0.02f, 0.03f, 0.07f, 0.72f};
  pause.overlay = &overlay;
  b.Text(&overlay, UiRect::Centered(0, 420, 1000, 160), "PAUSED", 140);
  b.Text(&overlay, UiRect::Centered(0, 300, 1000, 60), "Enter, Esc or P resumes", 42, kMutedInk);
  Button& resume = b.MakeButton("PauseMenu.Resume", &overlay, UiRect::Centered(0, 60, 600, 190), nullptr, "RESUME",
                                "icon/play", kGo);
  resume.AddListener([&pause] { pause.Resume(); });
  Button& menu = b.MakeButton("PauseMenu.BackToMenu", &overlay, UiRect::Centered(0, -180, 600, 150), nullptr, "MENU",
                              "icon/back", kQuiet);
  menu.AddListener([&pause] { pause.BackToMenu(); });
  overlay.SetActive(false);

  ScreenKeys& keys = b.Object("ScreenKeys").AddComponent<ScreenKeys>();
  keys.pauseMenu = &pause;
  // A dialog's OK is the main button while the dialog is up, and it lies over everything else.
  // The how-to screen lies over the menu, so its buttons come before the menu's PLAY.
  for (const char* name :
       {"Garage.CloseNotEnoughCoins", "Garage.ClosePackLocked", "ContinueButton.playButton",
        "ContinueButton.okayButton", "RestartButton.OnClickRestartButton", "ContinueButton.OnClickContinueButton"})
    keys.mainButtons.push_back(ButtonNamed(b, name));
  // The last four are made later: the offline services' screens and the saved game's notice.
  keys.closeButtons = {"Garage.CloseNotEnoughCoins",   "Garage.ClosePackLocked",       "Garage.ToggleTripleOffer#2",
                       "LocalGames.CloseLeaderboard",  "LocalGames.CloseAchievements", "LocalReview.NotNow",
                       "SaveNoticeCard.OnClickDismiss"};
}

}  // namespace lw
