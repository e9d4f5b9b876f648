/*
 * Turns each append or replacement into a job that owns its path and text, and runs it on the
 * worker. Run passes the outcome of Write to Report, which uses failing_ to log only when a file
 * starts or stops failing.
 */
#include "backends/local/background_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/log.h"

namespace lw::local {

BackgroundWriter::BackgroundWriter(WriteCall write) : write_(std::move(write)) {}

void BackgroundWriter::Append(std::filesystem::path file, std::string text) {
  worker_.Post([this, job = Job{std::move(file), std::move(text), false}] { Run(job); });
}

void BackgroundWriter::Replace(std::filesystem::path file, std::string contents) {
  worker_.Post([this, job = Job{std::move(file), std::move(contents), true}] { Run(job); });
}

void BackgroundWriter::Flush() { worker_.Flush(); }

void BackgroundWriter::Run(const Job& job) {
  std::string error;
  const bool written = Write(job, error);
  Report(job, written, error);
}

void BackgroundWriter::Report(const Job& job, bool written, const std::string& error) {
  if (written) {
    if (failing_.erase(job.file)) log::Info("The file " + job.file.string() + " is written again");
    return;
  }
  // A full disk fails every write after the first: one line says so, not one a frame.
  if (failing_.insert(job.file).second)
    log::Error("Cannot write " + job.file.string() + ": " + error + "; what it should hold is lost until it can");
}

bool BackgroundWriter::Write(const Job& job, std::string& error) const {
  std::error_code ec;
  // An error here is not examined; if the folder is still missing, opening the file fails and
  // supplies the reason.
  if (job.file.has_parent_path()) std::filesystem::create_directories(job.file.parent_path(), ec);
  if (job.replace) return ReplaceOwnerOnly(job.file, job.text, write_, error);
  const int fd = OpenOwnerOnly(job.file, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) {
    error = FileErrorText(errno);
    return false;
  }
  struct stat before {};
  // The length before the append is what a failed write is cut back to; without it no cut is
  // tried.
  const bool sized = ::fstat(fd, &before) == 0;
  const bool written = WriteAll(fd, job.text, write_);
  // Saved at once, because ftruncate and close may overwrite errno before the reason is turned
  // into text.
  const int failure = errno;
  // What part of the text did land goes again, so that the file ends with a whole line.
  if (!written && sized && ::ftruncate(fd, before.st_size) != 0)
    log::Error("Cannot cut " + job.file.string() + " back");
  // close can report a write error of its own; after a failed write the earlier reason is kept
  // instead.
  if (::close(fd) != 0 && written) {
    error = FileErrorText(errno);
    return false;
  }
  if (!written) error = FileErrorText(failure);
  return written;
}

}  // namespace lw::local
