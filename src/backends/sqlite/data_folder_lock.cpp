#include "backends/sqlite/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/owner_only_file.h"

namespace lw {

DataFolderLock::Result DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
  // A folder needs no write access to be locked, so a read-only folder still keeps two copies
  // apart. A link to a folder locks the folder it names, which is the one both copies would use.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    return {nullptr, Status::Unavailable,
            "cannot open the data folder " + folder.string() + ": " +
                (err == ENOTDIR ? std::string("it is not a folder") : FileErrorText(err))};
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
    return {nullptr, Status::Unavailable, "cannot lock the data folder " + folder.string() + ": " + FileErrorText(err)};
  }
  return {std::unique_ptr<DataFolderLock>(new DataFolderLock(fd)), Status::Acquired, {}};
}

DataFolderLock::DataFolderLock(int fd) : fd_(fd) {}

// Closing the only descriptor of the open folder releases the lock.
DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace lw
