// The base of the three game states. A state is a component below the game manager's object;
// GameManager::SetState runs the leave step of the old state and the enter step of the new one.
#pragma once

#include <string>

#include "platform/component.h"

namespace lw {

// One address per state class, taken without the class being complete: the folders below the
// states (a road object ending the run, a button starting one) name a state with a forward
// declaration alone, so they need not include the states, which sit above them.
template <class State>
inline constexpr char kStateKey = 0;

class GameState : public Component {
 public:
  virtual void OnActivate() = 0;    // enter step
  virtual void OnDeactivate() = 0;  // leave step
  virtual void OnUpdate() = 0;      // per-frame step, run by the game manager
  // The state's class name, as the console's dump shows it.
  virtual std::string ToString() const = 0;
  // &kStateKey<its own class>.
  virtual const void* Key() const = 0;
};

}  // namespace lw
