#include "backends/local/background_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/log.h"

namespace lw::local {

BackgroundWriter::BackgroundWriter(WriteCall write) : write_(std::move(write)), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::Append(std::filesystem::path file, std::string text) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(file), std::move(text), false});
  }
  wake_.notify_one();
}

void BackgroundWriter::Replace(std::filesystem::path file, std::string contents) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(file), std::move(contents), true});
  }
  wake_.notify_one();
}

void BackgroundWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    std::string error;
    const bool written = Write(job, error);
    Report(job, written, error);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void BackgroundWriter::Report(const Job& job, bool written, const std::string& error) {
  if (written) {
    if (failing_.erase(job.file)) Log::Info("The file " + job.file.string() + " is written again");
    return;
  }
  // A full disk fails every write after the first: one line says so, not one a frame.
  if (failing_.insert(job.file).second)
    Log::Error("Cannot write " + job.file.string() + ": " + error + "; what it should hold is lost until it can");
}

bool BackgroundWriter::Write(const Job& job, std::string& error) const {
  std::error_code ec;
  if (job.file.has_parent_path()) std::filesystem::create_directories(job.file.parent_path(), ec);
  if (job.replace) return ReplaceOwnerOnly(job.file, job.text, write_, error);
  const int fd = OpenOwnerOnly(job.file, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) {
    error = FileErrorText(errno);
    return false;
  }
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  const bool written = WriteAll(fd, job.text, write_);
  const int failure = errno;
  // What part of the text did land goes again, so that the file ends with a whole line.
  if (!written && sized && ::ftruncate(fd, before.st_size) != 0)
    Log::Error("Cannot cut " + job.file.string() + " back");
  if (::close(fd) != 0 && written) {
    error = FileErrorText(errno);
    return false;
  }
  if (!written) error = FileErrorText(failure);
  return written;
}

}  // namespace lw::local
