// What the app tells the scene assembly about the session.
#pragma once

#include "cars/player_input_manager.h"
#include "platform/save_notice.h"

namespace lw {

struct SceneOptions {
  // Steering method; the desktop default reads keys, mouse and gamepads, and its mouse also
  // serves touch screens.
  InputMethod inputType = InputMethod::DesktopInput;
  // What the player is to be told about the saved game on the first menu (empty: nothing).
  SaveNotice saveNotice;
  // The menu offers QUIT: a desktop game in full screen with no window manager has no other way
  // out. A page is left as any page is.
  bool canQuit = false;
};

}  // namespace lw
