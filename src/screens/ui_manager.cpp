#include "screens/ui_manager.h"

#include "frame/managers.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scoring/score_manager.h"
#include "screens/in_game_ui.h"
#include "screens/main_menu.h"

namespace lw {

namespace {
void Show(Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}
}  // namespace

void UIManager::Awake() {
  ScoreManager* score = Managers::Score();
  if (!score) return;
  // Only the registry's own screen manager refreshes the labels, as the score manager reaches
  // the screens through the registry.
  scoreShown_ = score->scoreChanged.Listen([this] {
    if (Managers::UI() == this && inGameUI) inGameUI->UpdateScoreUI();
  });
  coinsShown_ = score->coinsChanged.Listen([this] {
    if (Managers::UI() == this && inGameUI) inGameUI->UpdateRunCoins();
  });
}

void UIManager::ActivateUI(Menus menutype) {
  switch (menutype) {
    case Menus::Main:
      StartCoroutine(ActivateMainMenu());
      break;
    case Menus::InGame:
      StartCoroutine(ActivateInGameUI());
      break;
    case Menus::GameOver:
      break;
  }
}

Routine UIManager::ActivateMainMenu() {
  if (inGameUI) {
    if (inGameUI->gameOverPopUp) inGameUI->gameOverPopUp->SetActive(false);
    // The tween goes on while the screen is hidden, so the label is parked above the top edge
    // by the time the next run slides it in.
    inGameUI->InGameUIEndAnimation();
  }
  Show(inGameUI, false);
  co_await WaitForSeconds{kTransitionSeconds};
  Show(mainMenu, true);
}

Routine UIManager::ActivateInGameUI() {
  Show(mainMenu, false);
  co_await WaitForSeconds{kTransitionSeconds};
  Show(inGameUI, true);
  if (inGameUI) inGameUI->InGameUIStartAnimation();
}

void UIManager::Update() {
  if (activePopUp) HideIfClickedOutside(activePopUp);
}

void UIManager::HideIfClickedOutside(GameObject* outsidePanel) {
  if (!outsidePanel) return;
  // The game-over popup is left only through its own buttons.
  if (outsidePanel->name == "GameOver") return;
  if (!scene().input().pointerHeld) return;
  if (!outsidePanel->activeInHierarchy()) return;
  if (PointerInside(*outsidePanel)) return;
  Close(*outsidePanel);
}

bool UIManager::ClosablePopUpOpen() const {
  return activePopUp && activePopUp->name != "GameOver" && activePopUp->activeInHierarchy();
}

bool UIManager::CloseActivePopUp() {
  if (!ClosablePopUpOpen()) return false;
  Close(*activePopUp);
  return true;
}

void UIManager::Close(GameObject& popUp) {
  log::Info("Clicked Outside");
  popUp.SetActive(false);
  if (GameObject* parent = popUp.parent()) parent->SetActive(false);
  if (panel) panel->SetActive(false);
  activePopUp = nullptr;
  // The backdrop took this press: what lay under it on the menu does not answer it too.
  scene().uiEvents().TakePress();
}

bool UIManager::PointerInside(const GameObject& element) const {
  const auto* rect = element.GetComponent<RectTransform>();
  if (!rect) return false;
  const InputState& input = scene().input();
  const Rect onScreen = CanvasPlacement::For(input.screenWidth, input.screenHeight).ToScreen(rect->CanvasRect());
  return onScreen.Contains(input.pointerX, input.pointerY);
}

}  // namespace lw
