// The outside services the game reaches through the scene. Each pointer is non-owning and may be
// null (the service is missing: the calls that need it are skipped). app/ chooses the
// implementations: the SDL and local backends in the game, recording fakes in tests.
#pragma once

#include <string>

namespace lw {

class UrlOpener;
class ScreenCapture;

struct Services {
  UrlOpener* urls = nullptr;
  ScreenCapture* capture = nullptr;
  // Where the Space key's screen captures go (<data folder>/captures).
  std::string captureFolder = "captures";
};

}  // namespace lw
