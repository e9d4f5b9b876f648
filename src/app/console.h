// The automation console: reads commands one a line and answers each with exactly one JSON line
// on `out`, written and flushed at once, so that a program can drive the game line by line.
// Commands that feed input run one frame with that input; `frames` and `wait` run frames with
// none. A command that cannot be run answers {"error": "..."} and the console goes on. The
// commands themselves are the table in app/console_commands.h.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lw {

class Session;

class Console {
 public:
  // What an answer promises about the line's writes.
  enum class Answers {
    OnDisk,  // they are on disk: whoever reads the answer may end the game next
    AtOnce,  // nothing is waited for (the bot, which reads its own answers and no file)
  };
  Console(Session& session, std::ostream& out, Answers answers = Answers::OnDisk)
      : session_(session), out_(out), answers_(answers) {}

  // Runs one line; false once the console should end (`quit`).
  bool RunLine(const std::string& line);
  // Runs lines until `quit` or the end of the input. A line longer than kLongestLine ends it.
  void Run(std::istream& in);

  static constexpr std::size_t kLongestLine = std::size_t{64} * 1024;

 private:
  nlohmann::json Execute(const std::vector<std::string>& words);
  void Emit(const nlohmann::json& answer);

  Session& session_;
  std::ostream& out_;
  Answers answers_;
  int lineNumber_ = 0;
  bool quit_ = false;
};

// Splits a console line into words; a word starting with '#' starts a comment.
std::vector<std::string> SplitCommand(const std::string& line);

}  // namespace lw
