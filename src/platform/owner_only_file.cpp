/*
 * Wraps POSIX file calls so that opening, creating, reading and replacing a file share one set of
 * checks. Reading and replacing both go through OpenOwnerOnly, which judges the opened descriptor
 * and not the path. Failures travel in errno up to the functions with an `error` text, which turn
 * it into words with FileErrorText; errno is therefore saved wherever a later call could change
 * it. Replacing runs in a fixed order: write a temporary file, sync it, close it, rename it, sync
 * the folder.
 */
#include "platform/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lw {

int OpenOwnerOnly(const std::filesystem::path& file, int flags) {
  // Without blocking: opening a FIFO to write waits for a reader, to read for a writer.
  const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
  // ENXIO becomes EINVAL so that FileErrorText gives the same answer as for the other non-regular
  // files refused below.
  if (fd < 0) return errno == ENXIO ? (errno = EINVAL, -1) : -1;  // a FIFO with no reader
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Kept in a local because close may set errno itself. A failed fstat leaves `info` zeroed and
    // so also ends as EINVAL.
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // A file an older version (or a wide umask) left readable by others is narrowed now.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::fchmod(fd, info.st_mode & S_IRWXU);
  return fd;
}

int CreateNewOwnerOnly(const std::filesystem::path& file, std::filesystem::path& made) {
  // For "shots/12.5.png" the stem is "shots/12.5" and the extension ".png", so the names tried are
  // "12.5.png", "12.5-2.png" and so on up to "12.5-9999.png".
  const std::string stem = (file.parent_path() / file.stem()).string();
  const std::string extension = file.extension().string();
  for (int counter = 1; counter < 10000; ++counter) {
    std::string name = stem;
    if (counter > 1) name.append("-").append(std::to_string(counter));
    made = name.append(extension);
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // Only a taken name moves on to the next number; another error, such as a full disk, would
    // fail for each name alike.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool EnsureOwnFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  // An error in `ec` is not reported here: if a parent is still missing, the mkdir below fails and
  // its errno gives the reason.
  if (folder.has_parent_path() && !folder.parent_path().empty())
    std::filesystem::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), S_IRWXU) == 0) return true;
  if (errno != EEXIST) {
    error = "cannot create the folder " + folder.string() + ": " + FileErrorText(errno);
    return false;
  }
  struct stat info {};
  // lstat describes a link itself, where stat would describe its target and hide the link from the
  // check below.
  if (::lstat(folder.c_str(), &info) != 0) {
    error = "cannot use the folder " + folder.string() + ": " + FileErrorText(errno);
    return false;
  }
  if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode)) {
    error = "cannot use the folder " + folder.string() + ": " +
            (S_ISLNK(info.st_mode) ? "it is a symbolic link" : "it is not a folder");
    return false;
  }
  if (info.st_uid != ::geteuid()) {
    error = "cannot use the folder " + folder.string() + ": it belongs to another user";
    return false;
  }
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(folder.c_str(), info.st_mode & S_IRWXU);
  return true;
}

std::string FileErrorText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EIO:
      return "the disk reported a read or write error";
    case ELOOP:
      return "it is a symbolic link";
    case EISDIR:
      return "it is a folder";
    case EINVAL:  // what OpenOwnerOnly says of a FIFO, a socket or a device
      return "it is not a regular file";
    default:
      return std::strerror(error);
  }
}

WriteCall SystemWrite() {
  return [](int fd, const char* bytes, std::size_t size) { return static_cast<long>(::write(fd, bytes, size)); };
}

bool WriteAll(int fd, std::string_view bytes, const WriteCall& write) {
  while (!bytes.empty()) {
    const long n = write(fd, bytes.data(), bytes.size());
    // Interrupted before anything was written, so the same bytes are offered again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A call that takes nothing counts as a full disk; retrying it could loop forever.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    // If 4 of 10 bytes were taken, the next call gets the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

ReadOutcome ReadOwnerOnly(const std::filesystem::path& file, std::size_t limit, std::string& text, std::string& error) {
  const int fd = OpenOwnerOnly(file, O_RDONLY);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    error = FileErrorText(errno);
    return ReadOutcome::Refused;
  }
  struct stat info {};
  // Refuses by the reported size before reading; `text` is still untouched at this point.
  if (::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > limit) {
    ::close(fd);
    error = "it is larger than such a file can be (" + std::to_string(info.st_size) + " bytes, at most " +
            std::to_string(limit) + ")";
    return ReadOutcome::Refused;
  }
  text.clear();
  char buffer[16384];
  ssize_t n = 0;
  // Bounded even if the file grows while it is read.
  while (text.size() <= limit && ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  const int readError = errno;
  ::close(fd);
  if (n < 0) {
    error = FileErrorText(readError);
    return ReadOutcome::Refused;
  }
  // Catches a file whose reported size was within the limit but which yielded more. The loop stops
  // at the first chunk past the limit, so `text` exceeds it by at most one buffer.
  if (text.size() > limit) {
    error = "it is larger than such a file can be (at most " + std::to_string(limit) + " bytes)";
    return ReadOutcome::Refused;
  }
  return ReadOutcome::Read;
}

bool SyncFolderOf(const std::filesystem::path& file) {
  // A bare name such as "scores.txt" has no parent path; its folder is the current one.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool ReplaceOwnerOnly(const std::filesystem::path& file, std::string_view contents, const WriteCall& write,
                      std::string& error) {
  // Being in the same folder keeps both names on one file system, which rename needs.
  std::filesystem::path temp = file;
  temp += ".tmp";
  // The name is the game's own: whatever stands there (a crash's leftover, a link, a FIFO) goes.
  ::unlink(temp.c_str());
  const int fd = OpenOwnerOnly(temp, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + FileErrorText(errno);
    return false;
  }
  bool written = WriteAll(fd, contents, write);
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete contents.
  if (written) written = ::fdatasync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    // With `written` true it was close that failed and errno is its own; otherwise the earlier
    // saved error is the cause.
    error = "cannot write " + temp.string() + ": " + FileErrorText(written ? errno : writeError);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = "cannot replace " + file.string() + ": " + FileErrorText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(file);
  return true;
}

}  // namespace lw
