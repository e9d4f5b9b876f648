// The development log: normal and error lines, safe to call from any thread.
//
// Lines go to every sink that is attached (standard error and the log file in the game; a
// recording sink in tests and for the console's dump). Control characters in a line are escaped
// before any sink sees it, so that text from a file (a player name, a path) can neither forge a
// line of its own nor send escapes to a terminal. Sinks are called outside the log's lock, one
// line at a time and in the order the lines were written; a sink may itself write to the log
// (its line follows the one being delivered) or add and remove sinks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lw {

enum class LogLevel { Info, Error };

namespace log {
void Info(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);

using Sink = std::function<void(LogLevel, const std::string&)>;
// Returns an id for RemoveSink. The sink must stay callable until it is removed.
int AddSink(Sink sink);
// Once it returns, the sink is not called again (unless a sink removes itself, while it runs).
void RemoveSink(int id);

// `text` with every control character written out: "\n", "\r", "\t", "\\x1b", and C1 controls
// (U+0080 to U+009F) as "\\u0085"; everything else, UTF-8 included, as it is.
std::string EscapeControls(std::string_view text);
}  // namespace log

}  // namespace lw
