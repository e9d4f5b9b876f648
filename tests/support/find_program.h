// Where a program lies on PATH, for the tests that start helpers of their own (a virtual X
// server, a window manager) and skip when the machine has none.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace lw::testing {

// The full path of `program` in the first folder of PATH that holds it as an executable; empty
// when none does.
inline std::string FindProgram(const char* program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace lw::testing
