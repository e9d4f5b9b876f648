#include "platform/scheduler.h"

#include <vector>

#include "platform/clock.h"

namespace lw {

namespace {
// Far below one frame (1/120 s): absorbs the rounding of 32-bit start times and durations
// without ever letting a wait end a frame early.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& [seq, entry] : entries_) entry.handle.destroy();
}

void Scheduler::Arm(Entry& entry) {
  const WaitRequest& wait = entry.handle.promise().wait;
  entry.kind = wait.kind;
  entry.since = clock_.frame();
  entry.target = static_cast<double>(clock_.time()) + static_cast<double>(wait.seconds);
}

void Scheduler::Adopt(Routine routine, Component* owner) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  if (handle.done()) {
    handle.destroy();
    return;
  }
  Entry entry{handle, owner};
  Arm(entry);
  entries_.emplace(nextSeq_++, entry);
}

void Scheduler::StopAll(const Component* owner) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner != owner) {
      ++it;
    } else if (it->first == running_) {
      it->second.killed = true;  // destroyed once it gives control back
      ++it;
    } else {
      it->second.handle.destroy();
      it = entries_.erase(it);
    }
  }
}

bool Scheduler::Due(const Entry& entry) const {
  // Waits that began in this frame end in a later one (end-of-frame waits are resumed elsewhere).
  if (clock_.frame() <= entry.since) return false;
  switch (entry.kind) {
    case WaitKind::Seconds:
      return clock_.exactTime() + kTimeSlack >= entry.target;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Until:
      return !entry.handle.promise().wait.until || entry.handle.promise().wait.until();
    default:
      return false;
  }
}

void Scheduler::Resume(std::uint64_t seq) {
  auto it = entries_.find(seq);
  if (it == entries_.end()) return;
  running_ = seq;
  it->second.handle.resume();
  running_ = 0;
  it = entries_.find(seq);  // the routine may have started others; the map keeps its node
  Entry& entry = it->second;
  if (entry.killed || entry.handle.done()) {
    entry.handle.destroy();
    entries_.erase(it);
  } else {
    Arm(entry);
  }
}

void Scheduler::ResumeDue() {
  std::vector<std::uint64_t>& due = due_;
  due.clear();
  for (auto& [seq, entry] : entries_)
    if (entry.kind != WaitKind::EndOfFrame && Due(entry)) due.push_back(seq);
  for (std::uint64_t seq : due) {
    auto it = entries_.find(seq);
    // An earlier routine of this step may have stopped or re-armed this one.
    if (it != entries_.end() && it->second.kind != WaitKind::EndOfFrame && Due(it->second)) Resume(seq);
  }
}

void Scheduler::ResumeEndOfFrame() {
  std::vector<std::uint64_t>& due = due_;
  due.clear();
  for (auto& [seq, entry] : entries_)
    if (entry.kind == WaitKind::EndOfFrame) due.push_back(seq);
  for (std::uint64_t seq : due) {
    auto it = entries_.find(seq);
    if (it != entries_.end() && it->second.kind == WaitKind::EndOfFrame) Resume(seq);
  }
}

}  // namespace lw
