// Runs a check in a forked child that may change what the test process must not: its user (root
// writes through permission bits) or its mounts. Gtest's checks would be lost in a child, so the
// check returns what went wrong as text ("" when nothing did).
#pragma once

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace lw::proof {

constexpr int kSkipped = 77;

// In a child: gives up root for the unprivileged "nobody"; false where it cannot.
inline bool BecomeNobody() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0;
}

// Runs `check` in a child after `prepare` (returns false: skipped, with `skipped` set).
inline std::string InChild(const std::function<bool()>& prepare, const std::function<std::string()>& check,
                           bool& skipped) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (!prepare()) ::_exit(kSkipped);
    const std::string failure = check();
    if (!failure.empty() && ::write(fds[1], failure.data(), failure.size()) < 0) ::_exit(2);
    ::_exit(failure.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string failure;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  skipped = WIFEXITED(status) && WEXITSTATUS(status) == kSkipped;
  if (!skipped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && failure.empty()) return "the check crashed";
  return failure;
}

// In a child: a mount namespace of its own, so that what it mounts goes when it ends.
inline bool OwnMounts() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace lw::proof
