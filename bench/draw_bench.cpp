// What drawing costs the game. The figures (docs/figures-sdl.md) come from here:
//  - BM_DrawFrameFullRoad: the game's own CPU cost of one picture with the road at its fullest
//    (collecting what to draw, cache look-ups, the SDL calls queued), not the rasterizing, which
//    SDL does later when the batch is flushed;
//  - BM_DrawFrameFullRoadWarm: the same with warm CPU caches;
//  - BM_BareSdlCallsFullRoad: the same picture as bare, precomputed SDL calls, for comparison;
//  - BM_BareSdlCallsFullRoadWarm: those bare calls with warm caches, beside the warm drawing;
//  - BM_CollectFullRoad: the collecting alone, from the lists the scene keeps (drawables: sprite
//    renderers and particle systems of the shown objects; uiNodes: the shown UI);
//  - BM_HeadlessScreenshot: a console `screenshot` at 1080 x 1920 (software drawing, read back);
//  - BM_StartupToFirstPicture: a session opened and its first frame drawn, from nothing.
//
// Drawing goes to SDL's "offscreen" video driver, so no display is needed and SDL batches the
// calls as it does for a real window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include "allocation_count.h"
#include "bench_folder.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/console.h"
#include "app/session.h"
#include "backends/sdl/color_bytes.h"
#include "backends/sdl/draw_list.h"
#include "backends/sdl/nine_slice.h"
#include "backends/sdl/png_writer.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/text_box.h"
#include "backends/sdl/text_cache.h"
#include "backends/sdl/texture_cache.h"
#include "backends/sdl/ttf_library.h"
#include "backends/sdl/world_view.h"
#include "frame/pref_keys.h"
#include "platform/screen_capture.h"
#include "platform/sprite.h"
#include "road/spawn_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

using lw::bench::BenchFolder;

// An offscreen window with a batching SDL_Renderer, as the game's window has.
class Offscreen {
 public:
  Offscreen(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~Offscreen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

std::unique_ptr<lw::Session> OpenSession(const BenchFolder& folder, int width, int height) {
  lw::AppOptions options;
  options.headless = true;
  options.dataDir = folder.path().string();
  options.screenWidth = width;
  options.screenHeight = height;
  options.screenGiven = true;
  std::string error;
  return lw::Session::Open(options, error);
}

void Console(lw::Session& session, const std::vector<std::string>& lines) {
  std::ostringstream out;
  lw::Console console(session, out);
  for (const auto& line : lines) console.RunLine(line);
}

// A run in progress with every lane of the road filled from top to bottom: a row of four
// objects and a pair of divider marks every two units, more than the spawner ever lays.
struct FullRoad {
  BenchFolder folder;
  std::unique_ptr<lw::Session> session;
  int objects = 0;

  FullRoad(int width, int height) {
    session = OpenSession(folder, width, height);
    if (!session) return;
    Console(*session, {"frames 2", std::string("set ") + lw::keys::kHowTo + " 1", "frames 90",
                       "press ContinueButton.OnClickContinueButton", "frames 60"});
    lw::Scene& scene = session->scene();
    auto* spawner = scene.FindObjectOfType<lw::SpawnManager>();
    lw::GameObject* container = scene.FindAny("Obstacles");
    if (!spawner || spawner->track1Objects.empty()) return;
    int k = 0;
    for (float y = -12.f; y <= 14.f; y += 2.f) {
      for (float x : {-4.f, -1.31f, 1.31f, 4.f}) {
        const lw::Template& t = spawner->track1Objects[static_cast<std::size_t>(k++) % spawner->track1Objects.size()];
        if (scene.Instantiate(t, {x, y, lw::SpawnManager::kSpawnZ}, container)) ++objects;
      }
      for (float x : {-lw::SpawnManager::kDividerX, lw::SpawnManager::kDividerX})
        if (spawner->track1Divider &&
            scene.Instantiate(spawner->track1Divider, {x, y + 1.f, lw::SpawnManager::kSpawnZ}, container))
          ++objects;
    }
  }
};

FullRoad& SharedRoad() {
  static FullRoad road(540, 960);
  return road;
}

// The shared full road and an offscreen window of its size to draw it on.
struct FullRoadScreen {
  FullRoad& road = SharedRoad();
  Offscreen screen{540, 960};
  bool Ready() const { return road.session && screen.renderer; }
};

// The game's renderer over the full road, after a first picture has made its textures and texts,
// as after the game's first picture. No renderer without a session or an offscreen renderer.
struct GameDrawing : FullRoadScreen {
  lw::sdl::TtfLibrary ttf;
  std::optional<lw::sdl::Renderer> renderer;
  GameDrawing() {
    if (!Ready()) return;
    // Call by call, as a GPU is given the picture: the software renderer's shortcuts would copy
    // this still picture from one texture.
    renderer.emplace(screen.renderer, lw::sdl::FontFile(), lw::sdl::SoftwareShortcuts::Off);
    renderer->Draw(road.session->scene());
    SDL_RenderFlush(screen.renderer);
  }
};

// SDL's batch flushed after every 50th picture, outside the timing: the CPU caches stay warm, as
// they do when a GPU (not the CPU) rasterizes the batch.
void FlushEvery50(benchmark::State& state, SDL_Renderer* renderer, int& pictures) {
  if (++pictures % 50 != 0) return;
  state.PauseTiming();
  SDL_RenderFlush(renderer);
  state.ResumeTiming();
}

void BM_DrawFrameFullRoad(benchmark::State& state) {
  GameDrawing d;
  if (!d.renderer) return state.SkipWithError("no session or no offscreen renderer");
  const lw::Scene& scene = d.road.session->scene();
  for (auto _ : state) {
    const auto start = Clock::now();
    d.renderer->Draw(scene);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    SDL_RenderFlush(d.screen.renderer);  // the rasterizing, outside the measure
  }
  state.counters["roadObjects"] = d.road.objects;
  state.counters["worldItems"] = d.renderer->stats().worldItems;
  state.counters["uiItems"] = d.renderer->stats().uiItems;
  state.counters["sdlCalls"] = d.renderer->stats().copies;
  state.counters["residentMiB"] = ResidentMiB();
}
// A fixed count: each picture is followed by a software rasterizing of several milliseconds.
BENCHMARK(BM_DrawFrameFullRoad)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same, with SDL's batch flushed only every 50 pictures.
void BM_DrawFrameFullRoadWarm(benchmark::State& state) {
  GameDrawing d;
  if (!d.renderer) return state.SkipWithError("no session or no offscreen renderer");
  const lw::Scene& scene = d.road.session->scene();
  int pictures = 0;
  const std::uint64_t allocations = lw::bench::Allocations();
  for (auto _ : state) {
    d.renderer->Draw(scene);
    FlushEvery50(state, d.screen.renderer, pictures);
  }
  // The game's own heap allocations (SDL's queue grows with malloc, which is not counted), taken
  // before the counters below allocate their own entries.
  const benchmark::Counter allocationsPerPicture = lw::bench::AllocationsPerIteration(allocations);
  state.counters["sdlCalls"] = d.renderer->stats().copies;
  state.counters["allocsPerPicture"] = allocationsPerPicture;
}
BENCHMARK(BM_DrawFrameFullRoadWarm)->Unit(benchmark::kMicrosecond);

// The same pictures as bare SDL calls worked out beforehand: what drawing would cost with no
// scene to walk, no sorting and no caches. The same frame: the bars and the camera's background,
// then the same sprites, culled the same and each handed to the SDL call the game hands it to
// (the world's turn, the UI's do not), with the texts among them as the game draws them.
struct BareCall {
  SDL_Texture* texture;
  SDL_Rect source;
  bool whole;
  bool turns;   // a world sprite; the UI's are copied without an angle
  bool tinted;  // a sprite; a text's colour is its texture's own
  SDL_FRect destination;
  double angle;
  SDL_Color tint;
};

struct BarePicture {
  SDL_Rect clip;       // the 9:16 view, in whole pixels
  SDL_Rect worldClip;  // the view's rows across the whole screen
  SDL_Color background;
  std::vector<BareCall> world, ui;
};

BarePicture BareCalls(const lw::Scene& scene, lw::sdl::TextureCache& textures, lw::sdl::TextCache& texts) {
  BarePicture picture;
  lw::sdl::DrawList list;
  list.Collect(scene);
  auto tint = [](const lw::Color& c) {
    using lw::sdl::Channel;
    return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
  };
  const auto placement = lw::CanvasPlacement::For(540, 960);
  const lw::Rect clip = lw::sdl::WholeView(540, 960);
  picture.clip = {static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.w),
                  static_cast<int>(clip.h)};
  picture.worldClip = {0, picture.clip.y, 540, picture.clip.h};
  picture.background = tint(list.background);
  const auto worldView = lw::sdl::WorldView::For(540, 960, list.cameraCentre, list.orthographicSize);
  for (const auto& item : list.world) {
    if (!item.sprite) continue;
    const lw::Vec2 c = worldView.ToScreen(item.centre);
    const float w = item.size.x * worldView.pixelsPerUnit(), h = item.size.y * worldView.pixelsPerUnit();
    // Left out as the game leaves it out.
    if (!lw::sdl::MeetsScreen(c, w, h, item.angle, 540.f, 960.f)) continue;
    picture.world.push_back({textures.Get(*item.sprite),
                             {},
                             true,
                             true,
                             true,
                             {c.x - w / 2, c.y - h / 2, w, h},
                             -item.angle,
                             tint(item.color)});
  }
  for (const auto& item : list.ui) {
    const lw::Rect r = placement.ToScreen(item.rect);
    // Left out as the game leaves it out: nothing or wholly outside the view.
    if (r.w <= 0.f || r.h <= 0.f || !lw::sdl::MeetsView(r, clip)) continue;
    if (item.kind == lw::sdl::UiItem::Kind::Label) {
      const lw::Label& label = *item.label;
      const lw::sdl::TextTexture text = texts.Get(label.text,
                                                  static_cast<int>(std::lround(label.fontSize * placement.scale)),
                                                  item.color, static_cast<int>(std::lround(r.w)), label.align);
      if (!text.texture || text.width <= 0 || text.height <= 0) continue;
      const lw::Rect d = lw::sdl::TextBox(text.width, text.height, r, label.align);
      picture.ui.push_back({text.texture, {}, true, false, false, {d.x, d.y, d.w, d.h}, 0.0, {}});
      continue;
    }
    if (!item.sprite) continue;
    if (item.sprite->border > 0) {
      for (const auto& p :
           lw::sdl::NineSlice(item.sprite->width, item.sprite->height, item.sprite->border, r, placement.scale))
        if (p.destination.w > 0)
          picture.ui.push_back({textures.Get(*item.sprite),
                                {static_cast<int>(p.source.x), static_cast<int>(p.source.y),
                                 static_cast<int>(p.source.w), static_cast<int>(p.source.h)},
                                false,
                                false,
                                true,
                                {p.destination.x, p.destination.y, p.destination.w, p.destination.h},
                                0.0,
                                tint(item.color)});
    } else {
      picture.ui.push_back(
          {textures.Get(*item.sprite), {}, true, false, true, {r.x, r.y, r.w, r.h}, 0.0, tint(item.color)});
    }
  }
  return picture;
}

void IssueBareCalls(SDL_Renderer* renderer, const std::vector<BareCall>& calls) {
  for (const BareCall& call : calls) {
    if (!call.texture) continue;
    if (call.tinted) {
      SDL_SetTextureColorMod(call.texture, call.tint.r, call.tint.g, call.tint.b);
      SDL_SetTextureAlphaMod(call.texture, call.tint.a);
    }
    const SDL_Rect* source = call.whole ? nullptr : &call.source;
    if (call.turns)
      SDL_RenderCopyExF(renderer, call.texture, source, &call.destination, call.angle, nullptr, SDL_FLIP_NONE);
    else
      SDL_RenderCopyF(renderer, call.texture, source, &call.destination);
  }
}

// In the game's order: the bars, the background across the view's rows, the world, the UI on the view.
void IssueBarePicture(SDL_Renderer* renderer, const BarePicture& picture) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderSetClipRect(renderer, &picture.worldClip);
  SDL_SetRenderDrawColor(renderer, picture.background.r, picture.background.g, picture.background.b, 255);
  SDL_RenderFillRect(renderer, &picture.worldClip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  IssueBareCalls(renderer, picture.world);
  SDL_RenderSetClipRect(renderer, &picture.clip);
  IssueBareCalls(renderer, picture.ui);
  SDL_RenderSetClipRect(renderer, nullptr);
}

// The full road's bare calls, their textures and texts made. No calls without a session or an
// offscreen renderer.
struct BareDrawing : FullRoadScreen {
  lw::sdl::TtfLibrary ttf;
  std::optional<lw::sdl::TextureCache> textures;
  std::optional<lw::sdl::TextCache> texts;
  BarePicture picture;
  BareDrawing() {
    if (!Ready()) return;
    textures.emplace(screen.renderer);
    texts.emplace(screen.renderer, lw::sdl::FontFile());
    picture = BareCalls(road.session->scene(), *textures, *texts);
    SDL_RenderFlush(screen.renderer);
  }
  double Calls() const { return static_cast<double>(picture.world.size() + picture.ui.size()); }
};

void BM_BareSdlCallsFullRoad(benchmark::State& state) {
  BareDrawing d;
  if (!d.textures) return state.SkipWithError("no session or no offscreen renderer");
  for (auto _ : state) {
    const auto start = Clock::now();
    IssueBarePicture(d.screen.renderer, d.picture);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    SDL_RenderFlush(d.screen.renderer);
  }
  state.counters["sdlCalls"] = d.Calls();
}
BENCHMARK(BM_BareSdlCallsFullRoad)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The baseline of BM_DrawFrameFullRoadWarm: the same bare calls, flushed every 50 pictures.
void BM_BareSdlCallsFullRoadWarm(benchmark::State& state) {
  BareDrawing d;
  if (!d.textures) return state.SkipWithError("no session or no offscreen renderer");
  int pictures = 0;
  for (auto _ : state) {
    IssueBarePicture(d.screen.renderer, d.picture);
    FlushEvery50(state, d.screen.renderer, pictures);
  }
  state.counters["sdlCalls"] = d.Calls();
}
BENCHMARK(BM_BareSdlCallsFullRoadWarm)->Unit(benchmark::kMicrosecond);

void BM_CollectFullRoad(benchmark::State& state) {
  FullRoad& road = SharedRoad();
  if (!road.session) return state.SkipWithError("no session");
  lw::sdl::DrawList list;
  list.Collect(road.session->scene());
  const std::uint64_t allocations = lw::bench::Allocations();
  for (auto _ : state) {
    list.Collect(road.session->scene());
    benchmark::DoNotOptimize(list.world.data());
  }
  state.counters["allocsPerPicture"] = lw::bench::AllocationsPerIteration(allocations);
  state.counters["drawables"] = static_cast<double>(road.session->scene().drawLists().drawables().size());
  state.counters["uiNodes"] = static_cast<double>(road.session->scene().drawLists().shownUi().size());
  state.counters["worldItems"] = static_cast<double>(list.world.size());
  state.counters["uiItems"] = static_cast<double>(list.ui.size());
  state.counters["sceneObjects"] = static_cast<double>(road.session->scene().objects().size());
}
BENCHMARK(BM_CollectFullRoad)->Unit(benchmark::kMicrosecond);

void BM_HeadlessScreenshot(benchmark::State& state) {
  BenchFolder folder;
  auto session = OpenSession(folder, 1080, 1920);
  if (!session) return state.SkipWithError("no session");
  Console(*session, {"frames 120"});
  lw::ScreenCapture* capture = session->scene().services().capture;
  if (!capture) return state.SkipWithError("no headless capture");
  capture->Capture();  // textures made once
  for (auto _ : state) {
    auto image = capture->Capture();
    if (!image) return state.SkipWithError("capture failed");
    benchmark::DoNotOptimize(image->rgb.data());
  }
}
BENCHMARK(BM_HeadlessScreenshot)->Unit(benchmark::kMillisecond);

void BM_EncodeScreenshotPng(benchmark::State& state) {
  lw::RgbImage image;
  image.width = 1080;
  image.height = 1920;
  image.rgb.resize(1080u * 1920u * 3u);
  for (std::size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = static_cast<std::uint8_t>((i / 3 / 1080) % 256);
  for (auto _ : state) benchmark::DoNotOptimize(lw::sdl::EncodePng(image).size());
}
BENCHMARK(BM_EncodeScreenshotPng)->Unit(benchmark::kMillisecond);

// From nothing to the first picture: the session (store, art registered, scene assembled), its
// first frame, and every sprite on screen painted and made a texture for the first drawing.
void BM_StartupToFirstPicture(benchmark::State& state) {
  for (auto _ : state) {
    BenchFolder folder;
    Offscreen screen(540, 960);
    lw::sdl::TtfLibrary ttf;
    const auto start = Clock::now();
    auto session = OpenSession(folder, 540, 960);
    if (!session || !screen.renderer) return state.SkipWithError("no session or no offscreen renderer");
    lw::sdl::Renderer renderer(screen.renderer, lw::sdl::FontFile());
    session->Frame({});
    renderer.Draw(session->scene());
    SDL_RenderPresent(screen.renderer);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
