/*
 * Asks SDL for the native window and, on X11, looks on the root window for the property a running
 * manager sets.
 */
#include "backends/sdl/window_manager_check.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(LANEWISE_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace lw::sdl {

bool WindowManagerAnswers(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads the version first and fails without it.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(LANEWISE_HAVE_X11)
  if (info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // A manager that follows the desktop conventions names its check window on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The lookup does not create the name, so None means that no client has ever used it.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && items == 1 && data;
  // Xlib allocates the data, so it is freed even when the type or count did not match.
  if (data) XFree(data);
  return found;
#else
  return true;
#endif
}

}  // namespace lw::sdl
