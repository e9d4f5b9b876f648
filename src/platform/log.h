// The development log: normal and error lines, safe to call from any thread.
//
// Lines go to every sink that is attached (standard error and the log file in the game; a
// recording sink in tests and for the console's dump). Sinks are called under the log's lock.
#pragma once

#include <functional>
#include <string>

namespace lw {

enum class LogLevel { Info, Error };

namespace Log {
void Info(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);

using Sink = std::function<void(LogLevel, const std::string&)>;
// Returns an id for RemoveSink. The sink must stay callable until it is removed.
int AddSink(Sink sink);
void RemoveSink(int id);
}  // namespace Log

}  // namespace lw
