// A bare scene for the offline services: a canvas, a main-thread queue that the test runs once
// a frame (as LocalServices does), and a data folder of its own.
#pragma once

#include <functional>

#include "platform/asset_bank.h"
#include "platform/key_value_store.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/fake_services.h"
#include "support/scenario.h"

namespace lw::testing {

class LocalWorld {
 public:
  LocalWorld() : scene(store, assets) {
    scene.CreateObject("Canvas").AddComponent<RectTransform>();
    scene.AwakeAll();
  }
  // One frame: the game's step, then the services' (queue first, then `tick`).
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      scene.RunFrame({});
      queue.RunPending();
      if (tick) tick();
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * Clock::kFramesPerSecond + 0.5)); }

  TempFolder folder;
  MemoryStore store;
  AssetBank assets;
  MainThreadQueue queue;
  Scene scene;
  std::function<void()> tick;
};

}  // namespace lw::testing
