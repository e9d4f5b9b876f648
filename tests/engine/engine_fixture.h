// A tiny world for engine tests: a scene on a memory store, stepped frame by frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace lw::testing {

// A component whose callbacks are set by the test.
class Probe : public Component {
 public:
  std::function<void(Probe&)> onStart, onUpdate, onEnable, onDisable;
  std::function<void(Probe&, GameObject&)> onContact;
  int starts = 0, updates = 0, enables = 0, disables = 0;
  std::vector<std::string> contacts;

  void Start() override {
    ++starts;
    if (onStart) onStart(*this);
  }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void OnEnable() override {
    ++enables;
    if (onEnable) onEnable(*this);
  }
  void OnDisable() override {
    ++disables;
    if (onDisable) onDisable(*this);
  }
  void OnContactBegin(GameObject& other) override {
    contacts.push_back(other.name);
    if (onContact) onContact(*this, other);
  }
};

class World {
 public:
  World() : scene(store, assets) {}
  MemoryStore store;
  AssetBank assets;
  Scene scene;

  void Frames(int n, const InputState& input = {}) {
    for (int i = 0; i < n; ++i) scene.RunFrame(input);
  }
};

}  // namespace lw::testing
