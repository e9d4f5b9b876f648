// The cost of one frame with the road at its fullest: fast mode at the floor interval, both
// halves and the dividers coming as fast as they ever do, in steady state (objects laid at the
// top as fast as the destroyer removes them). Beside it, a bare loop that only moves and
// overlaps the same boxes, every pair of them, and the floor that does only what the frame
// needs of them: the part of the frame that is the road's own work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "allocation_count.h"
#include "assembled_scene.h"
#include "flow/game_play_state.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "road/difficulty_manager.h"
#include "road/obstacle.h"
#include "road/spawn_manager.h"

namespace {

// In a real run the pick-ups and coins leave the road at a car or an end line, and end the run
// when they reach the line. Here the destroyer takes them too, so the run can go on for ever.
class TakesEverything : public lw::Component {
 public:
  void OnContactBegin(lw::GameObject& other) override {
    if (other.GetComponent<lw::Obstacle>()) scene().Destroy(other);
  }
};

// The assembled game in a run that never ends: the end lines and the cars keep their boxes but
// stop taking part in contacts, so every object rides on to the destroyer.
class FullRoad : public lw::bench::AssembledScene {
 public:
  FullRoad() : AssembledScene({{lw::keys::kProMode, 1}}) {
    Run(60);  // past start-up and the menu transition
    for (const char* name : {"EndLeft", "EndRight", "GameManager.leftCar", "GameManager.rightCar"})
      scene.FindAny(name)->GetComponent<lw::BoxCollider>()->enabled = false;
    scene.FindAny("Destroyer")->AddComponent<TakesEverything>();
    lw::Managers::Game()->SetState<lw::GamePlayState>();
    // The floor a fast run reaches with its first catch.
    lw::DifficultyManager* difficulty = lw::Managers::Difficulty();
    difficulty->IncreaseDifficulty();
    Run(5 * 120);  // several lifetimes of an object
  }
};

void BM_RoadFrameAtFullest(benchmark::State& state) {
  FullRoad road;
  const lw::GameObject* obstacles = road.scene.FindAny("Obstacles");
  const std::uint64_t allocations = lw::bench::Allocations();
  for (auto _ : state) road.scene.RunFrame(road.input);
  state.counters["objects"] = static_cast<double>(obstacles->children().size());
  state.counters["allocsPerFrame"] = lw::bench::AllocationsPerIteration(allocations);
}
BENCHMARK(BM_RoadFrameAtFullest);

struct Box {
  float x, y, w, h;
  bool moving;
};

void BM_BareMoveAndOverlap(benchmark::State& state) {
  std::vector<Box> boxes;
  float step = 0.f;
  {
    FullRoad road;
    const lw::DifficultyManager* difficulty = lw::Managers::Difficulty();
    step = difficulty->obstacleSpeed / difficulty->spawnInterval / 120.f;
    const lw::GameObject* obstacles = road.scene.FindAny("Obstacles");
    for (const auto& o : road.scene.objects()) {
      const auto* box = o->GetComponent<lw::BoxCollider>();
      if (!box || !o->activeInHierarchy()) continue;
      const lw::Vec3 p = o->position();
      boxes.push_back({p.x, p.y, box->size.x, box->size.y, o->parent() == obstacles});
    }
  }
  for (auto _ : state) {
    for (Box& b : boxes)
      if (b.moving && (b.y -= step) < -14.f) b.y += 28.f;
    int overlaps = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        overlaps += 2 * std::abs(a.x - b.x) <= a.w + b.w && 2 * std::abs(a.y - b.y) <= a.h + b.h;
      }
    benchmark::DoNotOptimize(overlaps);
  }
  state.counters["boxes"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_BareMoveAndOverlap);

// The floor under the frame's boxes: only what the frame needs of them. The road's objects move,
// and each is tested only against the boxes it can meet (the cars, the end lines, the destroyer)
// whose heights reach it, both lists kept along y as the contact step keeps them; the bare loop
// above tests every pair of the same boxes, road objects against each other too.
void BM_FloorMoveAndTest(benchmark::State& state) {
  std::vector<Box> moving, still;
  float step = 0.f;
  {
    FullRoad road;
    const lw::DifficultyManager* difficulty = lw::Managers::Difficulty();
    step = difficulty->obstacleSpeed / difficulty->spawnInterval / 120.f;
    const lw::GameObject* obstacles = road.scene.FindAny("Obstacles");
    for (const auto& o : road.scene.objects()) {
      const auto* box = o->GetComponent<lw::BoxCollider>();
      if (!box || !o->activeInHierarchy()) continue;
      const lw::Vec3 p = o->position();
      (o->parent() == obstacles ? moving : still).push_back({p.x, p.y, box->size.x, box->size.y, true});
    }
  }
  auto bottom = [](const Box& b) { return b.y - b.h / 2; };
  auto lower = [&](const Box& a, const Box& b) { return bottom(a) < bottom(b); };
  std::sort(still.begin(), still.end(), lower);
  std::uint64_t tests = 0;
  for (auto _ : state) {
    for (Box& b : moving)
      if ((b.y -= step) < -14.f) b.y += 28.f;
    // A box that went back up is the only one out of order: about one pass.
    for (std::size_t i = 1; i < moving.size(); ++i)
      for (std::size_t j = i; j > 0 && lower(moving[j], moving[j - 1]); --j) std::swap(moving[j], moving[j - 1]);
    int overlaps = 0;
    auto test = [&](const Box& a, const Box& b) {
      ++tests;
      overlaps += 2 * std::abs(a.x - b.x) <= a.w + b.w && 2 * std::abs(a.y - b.y) <= a.h + b.h;
    };
    // As the contact step sweeps two lists: the lower box meets the other list's boxes that reach it.
    std::size_t i = 0, j = 0;
    while (i < moving.size() && j < still.size()) {
      if (bottom(moving[i]) <= bottom(still[j])) {
        const Box& a = moving[i++];
        for (std::size_t k = j; k < still.size() && bottom(still[k]) <= a.y + a.h / 2; ++k) test(a, still[k]);
      } else {
        const Box& b = still[j++];
        for (std::size_t k = i; k < moving.size() && bottom(moving[k]) <= b.y + b.h / 2; ++k) test(moving[k], b);
      }
    }
    benchmark::DoNotOptimize(overlaps);
  }
  state.counters["moves"] = static_cast<double>(moving.size());
  state.counters["boxTests"] = benchmark::Counter(static_cast<double>(tests), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FloorMoveAndTest);

// How the frame's cost grows with the road: the assembled game with `n` road objects laid in
// rows of four lanes two units apart, riding down for ever (a box below the road sends each one
// back above the last row), and no spawning. n = 0 is the same scene with an empty road.
class SendsBackUp : public lw::Component {
 public:
  float span = 0.f;
  void OnContactBegin(lw::GameObject& other) override {
    if (other.GetComponent<lw::Obstacle>()) other.Translate({0.f, span, 0.f});
  }
};

void BM_RoadFrameWithObjects(benchmark::State& state) {
  lw::bench::AssembledScene game;
  game.Run(60);  // past start-up and the menu transition
  lw::Scene& scene = game.scene;
  for (const char* name : {"EndLeft", "EndRight", "GameManager.leftCar", "GameManager.rightCar", "Destroyer"})
    scene.FindAny(name)->GetComponent<lw::BoxCollider>()->enabled = false;
  const auto* spawner = scene.FindObjectOfType<lw::SpawnManager>();
  lw::GameObject* container = scene.FindAny("Obstacles");
  if (!spawner || spawner->track1Objects.empty() || !container) return state.SkipWithError("no spawner");
  const int n = static_cast<int>(state.range(0));
  const float bottom = -12.f;
  const float rows = static_cast<float>((n + 3) / 4);
  for (int k = 0; k < n; ++k) {
    const float x = std::array{-4.f, -1.31f, 1.31f, 4.f}[static_cast<std::size_t>(k % 4)];
    const float y = bottom + 2.f * static_cast<float>(k / 4);
    scene.Instantiate(spawner->track1Objects[static_cast<std::size_t>(k) % spawner->track1Objects.size()],
                      {x, y, lw::SpawnManager::kSpawnZ}, container);
  }
  lw::GameObject& floor = scene.CreateObject("SendsBackUp");
  floor.SetPosition({0.f, bottom - 3.f, 0.f});
  auto& box = floor.AddComponent<lw::BoxCollider>();
  box.size = {12.f, 1.f};
  box.layer = lw::layers::kDestroyer;  // it meets every road object, as the destroyer does
  floor.AddComponent<SendsBackUp>().span = 2.f * rows;
  game.Run(120);
  const std::uint64_t allocations = lw::bench::Allocations();
  for (auto _ : state) scene.RunFrame(game.input);
  state.counters["objects"] = static_cast<double>(container->children().size());
  state.counters["allocsPerFrame"] = lw::bench::AllocationsPerIteration(allocations);
}
BENCHMARK(BM_RoadFrameWithObjects)->Arg(0)->Arg(10)->Arg(35)->Arg(100)->Arg(1000);

}  // namespace
