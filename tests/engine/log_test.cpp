// The development log: what reaches the sinks, and sinks that use the log themselves.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "platform/log.h"

namespace lw {
namespace {

// The defaulted equality lets a test compare whole vectors, so level, text and order must all
// match at once.
struct Recorded {
  LogLevel level;
  std::string text;
  bool operator==(const Recorded&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints "error: two"
// instead of raw bytes.
void PrintTo(const Recorded& line, std::ostream* os) {
  *os << (line.level == LogLevel::Error ? "error: " : "info: ") << line.text;
}

// A sink that keeps what it sees, removed when it goes.
class Recorder {
 public:
  explicit Recorder(std::function<void(const std::string&)> also = {})
      : also_(std::move(also)), id_(log::AddSink([this](LogLevel level, const std::string& text) {
          {
            // The inner block frees the mutex before also_ runs. also_ may log or change the
            // sinks, and std::mutex cannot be taken twice by one thread.
            std::lock_guard lock(mutex_);
            lines_.push_back({level, text});
          }
          if (also_) also_(text);
        })) {}
  ~Recorder() { log::RemoveSink(id_); }
  // The sink has captured this, and a copy would share its id, so two destructors would remove the
  // same sink.
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  std::vector<Recorded> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  int id() const { return id_; }

 private:
  std::function<void(const std::string&)> also_;
  std::mutex mutex_;
  std::vector<Recorded> lines_;
  // Declared last, so it is initialised last: AddSink may let lines in at once, and by then also_,
  // mutex_ and lines_ exist.
  int id_;
};

TEST(LogTest, ControlCharactersAreWrittenOut) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases{
      {"plain text", "Games service: signed in as Ana", "Games service: signed in as Ana"},
      {"a newline forging a second line", "player Eve\n[error] forged", "player Eve\\n[error] forged"},
      {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
      {"a terminal escape", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"a C1 control in UTF-8",
       "x\xc2\x9b"
       "31m",
       "x\\u009b31m"},
      {"UTF-8 letters stay", "J\xc3\xb8rgen \xc2\xa9 \xe2\x82\xac", "J\xc3\xb8rgen \xc2\xa9 \xe2\x82\xac"},
      {"a lone lead byte at the end", "end\xc2", "end\xc2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(log::EscapeControls(c.in), c.out);
    Recorder recorder;
    log::Error(c.in);
    EXPECT_EQ(recorder.lines(), (std::vector<Recorded>{{LogLevel::Error, c.out}}));
  }
}

TEST(LogTest, ASinkThatWritesToTheLogGetsItsLineNext) {
  Recorder first;
  // Writes one line of its own for each line it sees that it did not write.
  Recorder talker([](const std::string& text) {
    // The talker receives its own lines too. Without the prefix check "seen: one" would bring
    // "seen: seen: one", and so on without end.
    if (text.rfind("seen: ", 0) != 0) log::Info("seen: " + text);
  });
  log::Info("one");
  log::Error("two");
  const std::vector<Recorded> expected{
      {LogLevel::Info, "one"}, {LogLevel::Info, "seen: one"}, {LogLevel::Error, "two"}, {LogLevel::Info, "seen: two"}};
  EXPECT_EQ(first.lines(), expected);
  EXPECT_EQ(talker.lines(), expected);
}

TEST(LogTest, ASinkMayAddAndRemoveSinksWhileItRuns) {
  // Declared before remover, whose callback refers to it, so it is destroyed after it.
  std::unique_ptr<Recorder> added;
  int self = 0;
  Recorder remover([&](const std::string& text) {
    if (text == "add") added = std::make_unique<Recorder>();
    if (text == "leave") log::RemoveSink(self);
  });
  // The id exists only once the constructor returns, so the callback reads self by reference.
  // After "leave" the destructor removes the same id again, which RemoveSink has to accept.
  self = remover.id();
  log::Info("add");
  log::Info("after");
  log::Info("leave");
  log::Info("gone");
  EXPECT_EQ(remover.lines().size(), 3u) << "a sink that removed itself is still called";
  ASSERT_TRUE(added);
  EXPECT_EQ(added->lines(),
            (std::vector<Recorded>{{LogLevel::Info, "after"}, {LogLevel::Info, "leave"}, {LogLevel::Info, "gone"}}));
}

TEST(LogTest, LinesFromManyThreadsArriveWholeOnceEachAndInEachThreadsOrder) {
  // Also logs from inside the sink while other threads write, the case that used to deadlock.
  Recorder echo([](const std::string& text) {
    // Of 0 to 199, the 20 numbers ending in 0 are echoed per thread. An echo such as "echo 2:10"
    // also ends in 0, hence the second test.
    if (text.back() == '0' && text.rfind("echo ", 0) != 0) log::Info("echo " + text);
  });
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) log::Info(std::to_string(t) + ":" + std::to_string(i));
    });
  for (auto& thread : threads) thread.join();
  // Starting at -1 makes 0 the first number expected from each thread. Order between threads is
  // left open.
  std::vector<int> last(kThreads, -1);
  std::set<std::string> echoes;
  int lines = 0;
  for (const Recorded& line : echo.lines()) {
    if (line.text.rfind("echo ", 0) == 0) {
      echoes.insert(line.text);
      continue;
    }
    ++lines;
    const auto colon = line.text.find(':');
    ASSERT_NE(colon, std::string::npos) << line.text;
    const int t = std::stoi(line.text.substr(0, colon));
    const int i = std::stoi(line.text.substr(colon + 1));
    EXPECT_EQ(i, last[t] + 1) << "thread " << t << " out of order or a line lost";
    last[t] = i;
  }
  EXPECT_EQ(lines, kThreads * kLines);
  // 4 threads times 200 lines, divided by 10, gives 80 distinct echoes.
  EXPECT_EQ(echoes.size(), static_cast<std::size_t>(kThreads * kLines / 10));
}

}  // namespace
}  // namespace lw
