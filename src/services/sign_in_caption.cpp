#include "services/sign_in_caption.h"

#include <string>

#include "platform/games_service.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw {

// Works out the wanted text afresh each frame; a scene without the games service reads as signed
// out.
void SignInCaption::Update() {
  if (!caption) return;
  const GamesService* games = scene().services().games;
  std::string text = kSignedOut;
  if (games && games->IsLocalUserAuthenticated()) {
    text = games->LocalUserName();
    if (text.empty()) text = kSignedInNameless;
  }
  // Written only on a change, so most frames leave the label alone.
  if (caption->text != text) caption->text = text;
}

}  // namespace lw
