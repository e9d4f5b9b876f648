#include "backends/local/background_writer.h"

#include <fstream>
#include <system_error>

#include "platform/log.h"

namespace lw::local {

BackgroundWriter::BackgroundWriter() : thread_([this] { Run(); }) {}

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
    Write(job);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void BackgroundWriter::Write(const Job& job) {
  std::error_code ec;
  if (job.file.has_parent_path()) std::filesystem::create_directories(job.file.parent_path(), ec);
  if (!job.replace) {
    std::ofstream out(job.file, std::ios::binary | std::ios::app);
    out << job.text;
    if (!out) Log::Error("Cannot write " + job.file.string());
    return;
  }
  // Written beside the file and renamed over it, so that a crash mid-write leaves the old file.
  std::filesystem::path temp = job.file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << job.text;
    out.close();
    if (!out) {
      Log::Error("Cannot write " + temp.string());
      return;
    }
  }
  std::filesystem::rename(temp, job.file, ec);
  if (ec) Log::Error("Cannot replace " + job.file.string() + ": " + ec.message());
}

}  // namespace lw::local
