#include "platform/log.h"

#include <map>
#include <mutex>

namespace lw::Log {
namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::map<int, Sink>& Sinks() {
  static std::map<int, Sink> sinks;
  return sinks;
}
int next_id = 1;
}  // namespace

void Write(LogLevel level, const std::string& text) {
  std::lock_guard lock(Mutex());
  for (auto& [id, sink] : Sinks()) sink(level, text);
}
void Info(const std::string& text) { Write(LogLevel::Info, text); }
void Error(const std::string& text) { Write(LogLevel::Error, text); }

int AddSink(Sink sink) {
  std::lock_guard lock(Mutex());
  int id = next_id++;
  Sinks().emplace(id, std::move(sink));
  return id;
}
void RemoveSink(int id) {
  std::lock_guard lock(Mutex());
  Sinks().erase(id);
}

}  // namespace lw::Log
