#include "backends/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace lw::sdl {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Mesa reaches a GPU only through a render node; without one, its OpenGL is the CPU's, and
// finding that out by opening it would cost what the choice is meant to save.
bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// The GL_RENDERER of the context that SDL's OpenGL renderer has made current; empty when it is
// not an OpenGL renderer.
std::string GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

SDL_Renderer* Software(SDL_Window* window) {
  // The software renderer draws into the window's surface; unasked, SDL decides how to show that
  // surface by opening an OpenGL context to look at its vendor, which loads the very driver this
  // renderer is here to avoid. The X server's own shared-memory images need no OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool ParseRendererChoice(const char* text, RendererChoice& choice) {
  const std::string value = Lower(text ? text : "");
  if (value.empty() || value == "auto") {
    choice = RendererChoice::Auto;
  } else if (value == "software") {
    choice = RendererChoice::Software;
  } else if (value == "gpu") {
    choice = RendererChoice::Gpu;
  } else {
    return false;
  }
  return true;
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

SDL_Renderer* CreateRenderer(SDL_Window* window, RendererChoice choice, std::string& described) {
  // A renderer that SDL was told to use by its own variable is the user's choice, not ours.
  const bool sdlChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (choice == RendererChoice::Software || (choice == RendererChoice::Auto && !sdlChosen && !HasRenderNode())) {
    described = choice == RendererChoice::Software ? "software (as asked)" : "software (no GPU render node)";
    return Software(window);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    described = std::string("software (no accelerated renderer: ") + SDL_GetError() + ")";
    return Software(window);
  }
  const std::string gl = GlRendererOf(renderer);
  if (choice == RendererChoice::Auto && !sdlChosen && IsSoftwareRasterizer(gl)) {
    SDL_DestroyRenderer(renderer);
    described = "software (OpenGL is " + gl + ", drawn on the CPU)";
    return Software(window);
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  described = std::string(info.name) + (gl.empty() ? "" : " (" + gl + ")");
  return renderer;
}

}  // namespace lw::sdl
