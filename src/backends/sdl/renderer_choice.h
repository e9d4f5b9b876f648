// Which of SDL's renderers draws the window. OpenGL pays off only on a GPU: where Mesa draws it
// in software (llvmpipe, softpipe, swrast), loading and relocating its compiler costs a tenth of a
// second and some 60 MiB before the first picture, and SDL's own software renderer draws this
// game's sprites as fast. So the window uses OpenGL where there is a GPU and SDL's software
// renderer elsewhere; LANEWISE_RENDERER=software|gpu|auto overrides the choice.
#pragma once

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace lw::sdl {

enum class RendererChoice { Auto, Software, Gpu };

// From LANEWISE_RENDERER's value; null or empty is Auto. False for a value it does not know.
bool ParseRendererChoice(const char* text, RendererChoice& choice);
// Whether an OpenGL renderer string (GL_RENDERER) names a rasterizer that runs on the CPU.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// Creates the window's renderer as chosen; null with SDL's error when none can be made.
// `described` tells which one it is and why, for the log.
SDL_Renderer* CreateRenderer(SDL_Window* window, RendererChoice choice, std::string& described);

}  // namespace lw::sdl
