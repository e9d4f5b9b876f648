#include "platform/file_io.h"

#include <filesystem>
#include <string_view>

#include "platform/owner_only_file.h"

namespace lw {

std::string JoinPath(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::filesystem::path file(path);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Written beside it and renamed over it: a link in its place is replaced, never followed.
  return ReplaceOwnerOnly(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          SystemWrite(), error);
}

std::string NewestLines(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // The first line kept starts right after a '\n' at or after the cut.
  const std::size_t cut = text.size() - limit;
  // Searching from one byte before the cut keeps a line that starts exactly on it: "ab\ncd\n" with
  // limit 3 has its cut at 3, finds the newline at 2 and returns "cd\n".
  const std::size_t newline = text.find('\n', cut - 1);
  if (newline == std::string::npos || newline + 1 >= text.size()) return {};
  return text.substr(newline + 1);
}

}  // namespace lw
