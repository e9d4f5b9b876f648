/*
 * Puts the marking back at its parking place on each update of an active run.
 */
#include "road/start_line.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/game_object.h"

namespace lw {

void StartLine::StartLineFunction() {
  const GameManager* game = Managers::Game();
  if (game && game->isGameActive && startL) startL->SetPosition(kParked);
}

}  // namespace lw
