// The whole game's scene on a memory store with all of its art, assembled as the game assembles
// it: where the benchmarks of a frame's cost start.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "art/art.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "scene/game_scene.h"

namespace lw::bench {

class AssembledScene {
 public:
  // `saved`: integers in the store before the scene is assembled, as a saved game has them.
  explicit AssembledScene(std::initializer_list<std::pair<const char*, std::int32_t>> saved = {})
      : scene(store, assets) {
    art::AddAll(assets);
    for (const auto& [key, value] : saved) store.SetInt(key, value);
    AssembleScene(scene, {});
  }
  // `frames` frames with no input.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.RunFrame(input);
  }

  MemoryStore store;
  AssetBank assets;
  Scene scene;
  const InputState input;
};

}  // namespace lw::bench
