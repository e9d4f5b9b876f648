// Keeps the routines of the scene and resumes them at the frame steps their waits name.
// Owned by the Scene; the frame loop calls ResumeDue (step 4) and ResumeEndOfFrame (step 8).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/routine.h"

namespace lw {

class Component;
class Clock;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Adopts a routine that has run up to its first wait (or to its end).
  void Adopt(Routine routine, Component* owner);
  // Ends every routine of `owner` (also the one that is running now, once it next waits).
  void StopAll(const Component* owner);

  void ResumeDue();
  void ResumeEndOfFrame();

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double target = 0.0;      // game seconds, for WaitForSeconds
    std::uint64_t since = 0;  // frame in which the wait began
    bool killed = false;
  };
  void Arm(Entry& entry);
  bool Due(const Entry& entry) const;
  void Resume(std::uint64_t seq);

  const Clock& clock_;
  std::map<std::uint64_t, Entry> entries_;  // ordered by start, which is the resume order
  std::uint64_t nextSeq_ = 1;
  std::uint64_t running_ = 0;
  // The routines a step resumes, picked before it resumes any (kept, so a frame allocates
  // nothing; the two steps never run inside each other).
  std::vector<std::uint64_t> due_;
};

}  // namespace lw
