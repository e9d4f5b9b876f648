/*
 * Opens an address through SDL, after checking on desktop Unix that xdg-open can be found. Without
 * it, the address goes to the clipboard and a notice is shown, each only if its service was given.
 */
#include "backends/sdl/sdl_url_opener.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/clipboard.h"
#include "platform/log.h"
#include "platform/notices.h"

namespace lw::sdl {

SdlUrlOpener::SdlUrlOpener(Clipboard* clipboard, Notices* notices, std::string searchPath)
    : clipboard_(clipboard), notices_(notices), searchPath_(std::move(searchPath)) {}

bool SdlUrlOpener::HasOpener() const {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  // SDL opens pages on these systems by starting xdg-open, found through PATH.
  std::string path = searchPath_;
  if (path.empty()) {
    const char* env = std::getenv("PATH");
    path = env ? env : "";
  }
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Empty entries, as in "/usr/bin::/bin", are skipped rather than read as the current
    // directory.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/xdg-open";
    // Asks for execute permission, so a plain file of that name does not count.
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

void SdlUrlOpener::Open(const std::string& address) {
  if (!HasOpener()) {
    log::Info("No program to open web pages with (xdg-open); " + address + " copied to the clipboard");
    if (clipboard_) clipboard_->SetText(address);
    if (notices_) notices_->Show(kNoBrowser);
    return;
  }
  if (SDL_OpenURL(address.c_str()) != 0) log::Error("Cannot open " + address + ": " + SDL_GetError());
}

}  // namespace lw::sdl
