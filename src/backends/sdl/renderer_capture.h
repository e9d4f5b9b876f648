// Screen captures: the picture a Renderer draws, read back as 24-bit RGB.
//
// RendererCapture reads the window: it draws the current frame into the back buffer and reads it
// before anything is presented. SoftwareCapture serves headless runs: it draws with SDL's software
// renderer onto a surface of the session's screen size, only when a picture is asked for.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/background_captures.h"
#include "platform/screen_capture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace lw {
class MainThreadQueue;
class Scene;
}  // namespace lw

namespace lw::sdl {

class Renderer;
class TtfLibrary;

// Reads what `renderer` draws of the scene; all non-owning, and they must outlive this object.
std::optional<RgbImage> DrawAndRead(Renderer& renderer, const Scene& scene);

class RendererCapture final : public ScreenCapture {
 public:
  // Non-owning; all must outlive the capture. With `mainThread` the player's captures are saved on
  // a thread of their own (BackgroundCaptures), without it at once.
  RendererCapture(Renderer& renderer, const Scene& scene, MainThreadQueue* mainThread = nullptr);
  std::optional<RgbImage> Capture() override { return DrawAndRead(renderer_, scene_); }
  std::vector<std::uint8_t> EncodePng(const RgbImage& image) override;
  void Keep(RgbImage image, const std::string& path, const Saved& saved) override;

 private:
  Renderer& renderer_;
  const Scene& scene_;
  std::unique_ptr<BackgroundCaptures> background_;  // last: goes first, saving what waits
};

class SoftwareCapture final : public ScreenCapture {
 public:
  using SizeSource = std::function<std::pair<int, int>()>;
  // `scene` is non-owning and must outlive the capture; `screenSize` gives the size to draw at.
  SoftwareCapture(const Scene& scene, SizeSource screenSize);
  ~SoftwareCapture() override;
  SoftwareCapture(const SoftwareCapture&) = delete;
  SoftwareCapture& operator=(const SoftwareCapture&) = delete;

  std::optional<RgbImage> Capture() override;
  std::vector<std::uint8_t> EncodePng(const RgbImage& image) override;

 private:
  bool Prepare(int width, int height);
  void Release();

  const Scene& scene_;
  SizeSource screenSize_;
  std::unique_ptr<TtfLibrary> ttf_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Kept between captures so sprites become textures once.
  std::unique_ptr<Renderer> drawer_;
};

}  // namespace lw::sdl
