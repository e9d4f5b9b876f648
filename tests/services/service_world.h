// A tiny world for the online-service components: a scene on a memory store with the registry
// and a score manager, every outside service a recording fake, and one object per component
// under test. Stepped frame by frame like the game.
#pragma once

#include <string>

#include "frame/managers.h"
#include "platform/asset_bank.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "scoring/score_manager.h"
#include "support/fake_services.h"

namespace lw::testing {

class ServiceWorld {
 public:
  ServiceWorld() : scene(store, assets) {
    GameObject& registry = scene.CreateObject("Managers");
    registry.AddComponent<Managers>();
    score = &registry.AddComponent<ScoreManager>();
    Services& s = scene.services();
    s.ads = &ads;
    s.games = &games;
    s.customEvents = &analytics;
    s.counters = &analytics;
    s.appPlatform = &platform;
    s.messaging = &platform;
    s.shareSheet = &sheet;
    s.review = &review;
    s.capture = &capture;
    s.urls = &urls;
  }

  // A component on an object of its own, awake at once when the scene is.
  template <class T>
  T& Add(const std::string& name) {
    return scene.CreateObject(name).AddComponent<T>();
  }
  void Wake() { scene.AwakeAll(scene.FindAny("Managers")); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) scene.RunFrame({});
  }

  MemoryStore store;
  AssetBank assets;
  FakeAdService ads;
  FakeGamesService games;
  FakeAnalytics analytics;
  FakeAppPlatform platform;
  FakeShareSheet sheet;
  FakeReviewService review;
  FakeCapture capture;
  FakeUrls urls;
  Scene scene;  // after the services: it goes first
  ScoreManager* score = nullptr;
};

}  // namespace lw::testing
