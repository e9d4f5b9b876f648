// Writes files on a thread of its own, so that no frame waits for the disk. Jobs for one writer
// land in the order they were handed over. Errors go to the development log (which takes lines
// from any thread). The destructor writes what is still waiting before it returns.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace lw::local {

class BackgroundWriter {
 public:
  BackgroundWriter();
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Adds `text` at the end of the file (created when missing).
  void Append(std::filesystem::path file, std::string text);
  // Replaces the whole file; a reader sees the old or the new contents, never half of one.
  void Replace(std::filesystem::path file, std::string contents);
  // Waits until everything handed over so far is on disk (tests, shutdown).
  void Flush();

 private:
  struct Job {
    std::filesystem::path file;
    std::string text;
    bool replace = false;
  };
  void Run();
  static void Write(const Job& job);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace lw::local
