#include "app/console.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "app/console_commands.h"
#include "app/polite_stop.h"
#include "app/session.h"

namespace lw {

using nlohmann::json;

std::vector<std::string> SplitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  // A comment starts with a word that starts with '#'; inside a word '#' is part of it, as in the
  // name of a second button ("Garage.ToggleSkinShop#2").
  for (std::string word; in >> word && word.front() != '#';) words.push_back(word);
  return words;
}

// `words` must not be empty; RunLine returns early for blank and comment lines.
json Console::Execute(const std::vector<std::string>& words) {
  const ConsoleCommand* command = FindConsoleCommand(words[0]);
  if (!command) throw CommandError("unknown command '" + words[0] + "' (help lists the commands)");
  CommandContext context{session_, quit_};
  return command->run(context, {words.begin() + 1, words.end()});
}

void Console::Emit(const json& answer) {
  // Error answers echo the raw line, so invalid UTF-8 is replaced here; the default handler would
  // throw.
  out_ << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  out_.flush();
}

namespace {
// The line as an error answer repeats it: a messaging token in it stays private.
std::string AsEchoed(const std::vector<std::string>& words, const std::string& line) {
  if (words.size() < 3 || words[0] != "service" || words[1] != "token") return line;
  return "service token (kept private)";
}
}  // namespace

bool Console::RunLine(const std::string& line) {
  ++lineNumber_;
  const std::vector<std::string> words = SplitCommand(line);
  if (words.empty()) return !quit_;
  try {
    json answer = Execute(words);
    // The menu's QUIT ends the console as `quit` does.
    if (session_.scene().services().quitAsked) quit_ = true;
    // An answer means "on disk" only when it is: one for a frame the disk refused (or a session
    // that keeps nothing) says so.
    if (answers_ == Answers::OnDisk && (!session_.store().Flush() || !session_.store().Saving()) && answer.is_object())
      answer["saved"] = false;
    Emit(answer);
  } catch (const CommandError& e) {
    Emit({{"error", "line " + std::to_string(lineNumber_) + ": '" + AsEchoed(words, line) + "': " + e.what()}});
  } catch (const std::exception& e) {
    // A line no command foresaw (a value out of a library's range) costs that line, not the game.
    Emit({{"error", "line " + std::to_string(lineNumber_) + ": '" + AsEchoed(words, line) +
                        "': cannot be carried out (" + e.what() + ")"}});
  }
  return !quit_;
}

void Console::Run(std::istream& in) {
  // One buffer for every line, a byte more than the longest line the console takes.
  std::string buffer(kLongestLine + 2, '\0');
  while (!quit_ && !PoliteStopAsked()) {
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto count = static_cast<std::size_t>(in.gcount());  // with the newline taken
    // A line cut off by the signal is not run.
    if (PoliteStopAsked() || in.bad()) return;
    if (in.fail() && !in.eof()) {
      // No command is that long: the input is not a console script (/dev/zero, a binary file),
      // and reading on would only fill memory or spin.
      ++lineNumber_;
      Emit({{"error", "line " + std::to_string(lineNumber_) + " is longer than " + std::to_string(kLongestLine) +
                          " bytes, longer than any command: the console reads no further"}});
      return;
    }
    if (count == 0 && in.eof()) return;
    RunLine(std::string(buffer.data(), in.eof() ? count : count - 1));
    if (in.eof()) return;
  }
}

}  // namespace lw
