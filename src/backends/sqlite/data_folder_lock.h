// Keeps a second copy of the game away from a data folder that one copy is already using.
//
// An advisory exclusive flock on "lanewise.lock" in the folder, held for the life of the object.
// The kernel drops it when the process ends however it ends, so a crash never leaves a stale lock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace lw {

class DataFolderLock {
 public:
  enum class Status {
    Acquired,
    // Another process (or another open of the lock file) holds the folder: refuse to start.
    HeldElsewhere,
    // The lock file cannot be opened in a folder that can be written (it is a folder itself, or
    // unreadable): a second copy could not be kept away, so refuse to start.
    Broken,
    // The lock file cannot be made or locked where nothing can be written (a read-only or missing
    // folder): the caller may go on, but must write nothing there.
    Unavailable,
  };
  struct Result {
    std::unique_ptr<DataFolderLock> lock;  // set only when Acquired
    Status status = Status::Unavailable;
    std::string error;  // a sentence for the player or the log; empty when Acquired
  };

  // Does not log: the caller decides whether the failure stops the game.
  static Result TryAcquire(const std::filesystem::path& folder);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::filesystem::path& file() const { return file_; }

 private:
  DataFolderLock(int fd, std::filesystem::path file);

  int fd_;
  std::filesystem::path file_;
};

}  // namespace lw
