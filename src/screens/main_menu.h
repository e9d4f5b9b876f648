// Marks the root object of the main-menu screen; the screen manager shows and hides it.
#pragma once

#include "platform/component.h"

namespace lw {

class MainMenu : public Component {};

}  // namespace lw
