#include "screens/screen_keys.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/input_state.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "screens/pause_menu.h"
#include "screens/ui_manager.h"

namespace lw {

// A key stands in for a tap on the button, so it reaches the button only where a tap on its centre
// would: never through an advert, a notice or a card that lies over it.
bool ScreenKeys::OnTop(Button& button) {
  auto* rect = button.gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  const InputState& in = scene().input();
  const Rect r = CanvasPlacement::For(in.screenWidth, in.screenHeight).ToScreen(rect->CanvasRect());
  GameObject* top = UiEvents::HitTest(scene(), r.x + r.w / 2, r.y + r.h / 2, in.screenWidth, in.screenHeight);
  return UiEvents::Handler(top) == &button.gameObject();
}

void ScreenKeys::Update() {
  const InputState& in = scene().input();
  const bool confirm = in.KeyDown(Key::Enter) || in.PadDown(PadButton::A) || in.PadDown(PadButton::Start);
  const bool back = in.KeyDown(Key::Escape) || in.PadDown(PadButton::B) || in.PadDown(PadButton::Back);
  const bool pauseKey = in.KeyDown(Key::P) || in.PadDown(PadButton::Start);

  if (scene().paused()) {
    // The game manager, which saves the Space key's captures, waits with the clock; a capture of
    // the paused screen is still one the player may want.
    if (in.KeyDown(Key::Space))
      if (GameManager* game = Managers::Game()) game->SaveCapture();
    // RESUME is the overlay's main button, and the overlay closes as a popup would.
    if ((confirm || back || pauseKey) && pauseMenu) pauseMenu->Resume();
    return;
  }
  if (back)
    for (const std::string& name : closeButtons) {
      GameObject* object = scene().Find(name);
      Button* button = object ? object->GetComponent<Button>() : nullptr;
      if (button && OnTop(*button) && button->Click()) return;
    }
  UIManager* ui = Managers::UI();
  if (back && ui && ui->CloseActivePopUp()) return;
  if (ui && ui->ClosablePopUpOpen()) return;  // a main button behind an open popup stays put
  if ((back || pauseKey) && PauseMenu::RunIsPlayed()) {
    if (pauseMenu) pauseMenu->Pause();
    return;
  }
  if (!confirm) return;
  for (Button* button : mainButtons)
    if (button && OnTop(*button) && button->Click()) return;
}

}  // namespace lw
