// Keeps a second copy of the game away from a data folder that one copy is already using.
//
// An advisory exclusive flock on the folder itself, held for the life of the object. No file in
// the folder can be removed or swapped for a link to let a second copy in, nothing is created to
// hold it, and it works in a folder that cannot be written. The kernel drops it when the process
// ends however it ends, so a crash never leaves a stale lock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace lw {

class DataFolderLock {
 public:
  enum class Status {
    Acquired,
    // Another process (or another open of the folder) holds it: refuse to start.
    HeldElsewhere,
    // The folder cannot be opened or locked (missing, no rights, a file system without locks):
    // the caller may go on, but must write nothing there.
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

 private:
  explicit DataFolderLock(int fd);

  int fd_;
};

}  // namespace lw
