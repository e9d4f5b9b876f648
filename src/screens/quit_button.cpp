/*
 * Raises the quit flag in the scene's services; nothing is closed here.
 */
#include "screens/quit_button.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace lw {

void QuitButton::OnClickQuitButton() {
  scene().services().quitAsked = true;
  log::Info("Quit from the menu");
}

}  // namespace lw
