/*
 * Finds a free name first, then renames the database and after it the companions that exist.
 * Nothing is rolled back: a failed companion rename leaves the earlier renames in place and
 * returns an empty path with the reason.
 */
#include "backends/sqlite/move_aside.h"

#include <array>
#include <system_error>

namespace lw {
namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

bool Taken(const std::filesystem::path& target) {
  std::error_code ec;
  // Looks at the link itself, so a dangling symbolic link also counts as taken; rename would
  // silently replace it.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) return true;
  for (const char* companion : kCompanions) {
    // A stray companion under the new name would be overwritten, or read as part of the moved
    // database.
    if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(target, companion), ec))) return true;
  }
  return false;
}

std::string Stamp(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::time_t now, std::string& error) {
  const std::string base = ".damaged-" + Stamp(now);
  std::filesystem::path target = WithSuffix(file, base);
  // A second move of the same file within one second gets "-2", a third "-3".
  for (int counter = 2; Taken(target); ++counter) {
    target = WithSuffix(file, base + "-" + std::to_string(counter));
  }

  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot rename " + file.string() + ": " + ec.message();
    return {};
  }
  for (const char* companion : kCompanions) {
    const std::filesystem::path from = WithSuffix(file, companion);
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
    std::filesystem::rename(from, WithSuffix(target, companion), ec);
    if (ec) {
      error = "moved " + file.string() + " to " + target.string() + " but cannot rename " + from.string() + ": " +
              ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace lw
