#include "app/window.h"

#include <cstdio>

namespace lw {

int RunWindow(const AppOptions& /*options*/) {
  std::fprintf(stderr, "lanewise: this build has no window yet; run it with --headless\n");
  return 2;
}

}  // namespace lw
