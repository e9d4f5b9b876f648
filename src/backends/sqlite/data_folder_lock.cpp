#include "backends/sqlite/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lw {

DataFolderLock::Result DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / "lanewise.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock needs no write access, so a lock file left in a folder that has since become
  // read-only still keeps two copies apart.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    std::string why = "cannot open " + file.string() + ": " + (err == EISDIR ? "it is a folder" : std::strerror(err));
    // Where the folder takes writes, saving without the lock would let two copies write one save.
    if (::access(folder.c_str(), W_OK) == 0) {
      return {nullptr, Status::Broken,
              why +
                  "; Lanewise does not start without it, so that two copies never write the same saved game "
                  "(remove or repair it)"};
    }
    return {nullptr, Status::Unavailable, std::move(why)};
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      return {nullptr, Status::HeldElsewhere, "another copy of Lanewise is using " + folder.string()};
    }
    return {nullptr, Status::Unavailable, "cannot lock " + file.string() + ": " + std::strerror(err)};
  }
  return {std::unique_ptr<DataFolderLock>(new DataFolderLock(fd, std::move(file))), Status::Acquired, {}};
}

DataFolderLock::DataFolderLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}

// Closing the only descriptor of the open file releases the lock; the file itself stays, since
// removing it would race with a copy that has just opened it.
DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace lw
