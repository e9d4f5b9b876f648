// The real game killed at an exact system call: strace's fault injection sends SIGKILL when the
// game makes its Nth call of a kind (the first fdatasync, the third rename), a place no timed
// kill can hit every time.
#pragma once

#include <string>
#include <vector>

#include "proof/game_process.h"
#include "support/find_program.h"

namespace lw::proof {

// Where strace is missing, or cannot trace here (a container that forbids ptrace), the tests
// that need it skip.
inline bool CanPlaceKills() {
  static const bool kCan = [] {
    const std::string strace = testing::FindProgram("strace");
    if (strace.empty()) return false;
    GameProcess::Options options;
    options.program = strace;
    return GameProcess({"-f", "-qq", "-o", "/dev/null", "--", "/bin/true"}, options).Wait().code == 0;
  }();
  return kCan;
}

// Runs the game with `args` and `input`, killed at its `nth` call of `syscall` (if it gets there).
inline Ended RunKilledAt(const std::string& syscall, int nth, const std::vector<std::string>& args,
                         const std::string& input) {
  GameProcess::Options options;
  options.program = testing::FindProgram("strace");
  std::vector<std::string> all{"-f", "-qq",
                               "-o", "/dev/null",
                               "-e", "trace=" + syscall,
                               "-e", "inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(nth),
                               "--", LANEWISE_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  return RunGame(all, input, options);
}

}  // namespace lw::proof
