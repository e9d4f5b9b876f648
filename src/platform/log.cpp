#include "platform/log.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace lw::log {
namespace {
struct Line {
  LogLevel level;
  std::string text;
};

// `state` guards the sinks and the lines waiting for them; `delivery` is held by the one thread
// that hands lines to the sinks, so that lines arrive in order and a removed sink is never
// called once RemoveSink has returned.
struct Hub {
  std::mutex state;
  std::mutex delivery;
  std::map<int, std::shared_ptr<Sink>> sinks;
  std::deque<Line> waiting;
  int nextId = 1;
};

Hub& TheHub() {
  static Hub hub;
  return hub;
}

// True on the thread that is calling the sinks: a line a sink writes joins the queue instead.
thread_local bool delivering = false;

// The sink after id `after` among those older than `limit`.
std::shared_ptr<Sink> NextSink(Hub& hub, int& after, int limit) {
  std::lock_guard lock(hub.state);
  auto it = hub.sinks.upper_bound(after);
  if (it == hub.sinks.end() || it->first >= limit) return nullptr;
  after = it->first;
  return it->second;
}

void Deliver(Hub& hub) {
  struct Mark {
    Mark() { delivering = true; }
    ~Mark() { delivering = false; }  // a sink that throws leaves no thread marked
  } mark;
  for (;;) {
    Line line;
    int limit = 0;  // a sink added while this line is delivered starts with the next one
    {
      std::lock_guard lock(hub.state);
      if (hub.waiting.empty()) break;
      line = std::move(hub.waiting.front());
      hub.waiting.pop_front();
      limit = hub.nextId;
    }
    int after = 0;
    while (auto sink = NextSink(hub, after, limit)) (*sink)(line.level, line.text);
  }
}
}  // namespace

std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      // A C1 control in UTF-8: some terminals take U+009B for the start of an escape sequence.
      const auto code = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Write(LogLevel level, const std::string& text) {
  Hub& hub = TheHub();
  {
    std::lock_guard lock(hub.state);
    hub.waiting.push_back({level, EscapeControls(text)});
  }
  if (delivering) return;  // written by a sink: the loop below this call delivers it next
  std::lock_guard lock(hub.delivery);
  Deliver(hub);
}
void Info(const std::string& text) { Write(LogLevel::Info, text); }
void Error(const std::string& text) { Write(LogLevel::Error, text); }

int AddSink(Sink sink) {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.state);
  const int id = hub.nextId++;
  hub.sinks.emplace(id, std::make_shared<Sink>(std::move(sink)));
  return id;
}

void RemoveSink(int id) {
  Hub& hub = TheHub();
  // Waits for a delivery in progress on another thread, which may be calling this very sink.
  std::unique_lock<std::mutex> wait;
  if (!delivering) wait = std::unique_lock(hub.delivery);
  std::lock_guard lock(hub.state);
  hub.sinks.erase(id);
}

}  // namespace lw::log
