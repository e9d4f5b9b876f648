// Writes files on a thread of its own, so that no frame waits for the disk. Jobs for one writer
// land in the order they were handed over. The files are the player's own (owner-only, never
// written through a symbolic link). A write that fails (a full disk) leaves the file as it was
// before that job, with no partial line, and is written to the development log once, until a
// write to that file succeeds again. The destructor writes what is still waiting before it
// returns.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/owner_only_file.h"
#include "platform/worker.h"

namespace lw::local {

class BackgroundWriter {
 public:
  // `write` makes every write(2) call (tests make the disk fill up through it).
  explicit BackgroundWriter(WriteCall write = SystemWrite());
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Adds `text` at the end of the file (created when missing), whole or not at all.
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
  // On the writer's thread: the job, and what the log is told about it.
  void Run(const Job& job);
  // On the writer's thread. False, with the reason in `error`, when the job did not land.
  bool Write(const Job& job, std::string& error) const;
  void Report(const Job& job, bool written, const std::string& error);

  const WriteCall write_;
  std::set<std::filesystem::path> failing_;  // writer's thread only
  Worker worker_{Worker::AtStop::Finish};    // last: starts once everything above is ready
};

}  // namespace lw::local
