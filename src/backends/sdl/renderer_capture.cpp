/*
 * Draws a scene with a Renderer and reads the pixels back as tightly packed RGB. Both capture
 * classes go through DrawAndRead: one with a renderer it is given, the other with a surface and
 * software renderer that it builds on first use and rebuilds when the screen size changes. An
 * empty result means there was no usable size, no renderer or no readable pixels.
 */
#include "backends/sdl/renderer_capture.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "backends/sdl/png_writer.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/ttf_library.h"
#include "platform/log.h"

namespace lw::sdl {

std::optional<RgbImage> DrawAndRead(Renderer& renderer, const Scene& scene) {
  SDL_Renderer* sdl = renderer.sdl();
  RgbImage image;
  if (SDL_GetRendererOutputSize(sdl, &image.width, &image.height) != 0 || image.width <= 0 || image.height <= 0)
    return std::nullopt;
  renderer.Draw(scene);
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  // The pitch is exactly three bytes a pixel with no row padding, matching the buffer's size: 90 x
  // 160 gives rows of 270 bytes and 43200 in all.
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), image.width * 3) != 0) {
    log::Error(std::string("Cannot read the drawn picture: ") + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

RendererCapture::RendererCapture(Renderer& renderer, const Scene& scene, MainThreadQueue* mainThread)
    : renderer_(renderer),
      scene_(scene),
      background_(mainThread ? std::make_unique<BackgroundCaptures>(*mainThread) : nullptr) {}

std::vector<std::uint8_t> RendererCapture::EncodePng(const RgbImage& image) { return sdl::EncodePng(image); }

void RendererCapture::Keep(RgbImage image, const std::string& path, const Saved& saved) {
  if (background_) return background_->Keep(*this, std::move(image), path, saved);
  ScreenCapture::Keep(std::move(image), path, saved);
}

SoftwareCapture::SoftwareCapture(const Scene& scene, SizeSource screenSize)
    : scene_(scene), screenSize_(std::move(screenSize)) {}

SoftwareCapture::~SoftwareCapture() { Release(); }

void SoftwareCapture::Release() {
  // The drawer's caches hold textures of this renderer, and SDL frees a renderer's textures along
  // with it, so the drawer goes first; the surface goes last because the renderer draws into it.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool SoftwareCapture::Prepare(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  Release();
  if (!ttf_) ttf_ = std::make_unique<TtfLibrary>();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Covers both failures: Release left the renderer null, and it stays null when no surface was
  // made.
  if (!renderer_) {
    log::Error(std::string("Cannot draw a picture headless: ") + SDL_GetError());
    Release();
    return false;
  }
  drawer_ = std::make_unique<Renderer>(renderer_, FontFile());
  return true;
}

std::optional<RgbImage> SoftwareCapture::Capture() {
  const auto [width, height] = screenSize_();
  if (width <= 0 || height <= 0 || !Prepare(width, height)) return std::nullopt;
  return DrawAndRead(*drawer_, scene_);
}

std::vector<std::uint8_t> SoftwareCapture::EncodePng(const RgbImage& image) { return sdl::EncodePng(image); }

}  // namespace lw::sdl
