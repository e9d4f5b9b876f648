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

json Console::Execute(const std::vector<std::string>& words) {
  const ConsoleCommand* command = FindConsoleCommand(words[0]);
  if (!command) throw CommandError("unknown command '" + words[0] + "' (help lists the commands)");
  CommandContext context{session_, quit_};
  return command->run(context, {words.begin() + 1, words.end()});
}

void Console::Emit(const json& answer) {
  out_ << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  out_.flush();
}

bool Console::RunLine(const std::string& line) {
  ++lineNumber_;
  const std::vector<std::string> words = SplitCommand(line);
  if (words.empty()) return !quit_;
  try {
    json answer = Execute(words);
    // An answer means "on disk" only when it is: one for a frame the disk refused (or a session
    // that keeps nothing) says so.
    if (answers_ == Answers::OnDisk && (!session_.store().Flush() || !session_.store().Saving()) && answer.is_object())
      answer["saved"] = false;
    Emit(answer);
  } catch (const CommandError& e) {
    Emit({{"error", "line " + std::to_string(lineNumber_) + ": '" + line + "': " + e.what()}});
  }
  return !quit_;
}

void Console::Run(std::istream& in) {
  for (std::string line; !quit_ && !PoliteStopAsked() && std::getline(in, line);) {
    // A line cut off by the signal is not run.
    if (PoliteStopAsked()) break;
    RunLine(line);
  }
}

}  // namespace lw
