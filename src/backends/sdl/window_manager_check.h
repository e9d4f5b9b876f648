// Whether a window manager looks after the window's screen. Full screen is a request to the
// window manager; on a bare X server (no manager runs, as on a plain virtual display) nobody
// answers it, and the window would keep its old size while SDL believes it covers the screen.
#pragma once

struct SDL_Window;

namespace lw::sdl {

// True where a manager answers (and wherever the video driver is not X11, which leaves it to
// SDL); false on an X server with no manager.
bool WindowManagerAnswers(SDL_Window* window);

}  // namespace lw::sdl
