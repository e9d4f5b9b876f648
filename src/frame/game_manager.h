// Holds the current game state and switches between the three states; carries the run flag and
// the two cars; saves a capture of the screen when the Space key goes down.
#pragma once

#include <string>
#include <type_traits>

#include "frame/game_state.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace lw {

class Car;
class MenuState;
class GamePlayState;
class GameOverState;

class GameManager : public Component {
 public:
  bool isGameActive = false;
  Car* rightCar = nullptr;  // the right-hand car; non-owning, set by the scene
  Car* leftCar = nullptr;   // the left-hand car

  GameState* State() const { return currentState_; }

  // Leaves the current state and enters the first shown state of class T found on this object
  // or below it (depth first); with none found the game stays without a state.
  template <class T>
  void SetState() {
    SetStateTo(FindState(&kStateKey<T>), IsGameOverRequest<T>());
  }

  void Start() override;
  void Update() override;

  // Writes a PNG of the screen into the captures folder, named by its date and time.
  void SaveCapture();
  // "20270105-143012.png": the local date and time `gameTime` seconds after `clockStartedAt`
  // (seconds since 1970). The file is never written over: a name taken gets "-2", "-3"...
  static std::string CaptureFileName(std::int64_t clockStartedAt, float gameTime);

 private:
  template <class T>
  static constexpr bool IsGameOverRequest() {
    return std::is_same_v<T, GameOverState>;
  }
  // What GetComponentInChildren would find for the state class whose key this is.
  GameState* FindState(const void* key) const;
  void SetStateTo(GameState* next, bool gameOverRequest);

  GameState* currentState_ = nullptr;
};

}  // namespace lw
