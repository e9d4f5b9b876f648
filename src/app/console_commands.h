// The automation console's commands, one table: each entry names a command, checks and converts
// its arguments, carries them out and says in one line what it does. The console looks commands
// up here and `help` lists this same table, so a command cannot exist without its help line.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lw {

class Session;

// A command the console cannot run; its message becomes the error line. Thrown by the argument
// parsers before anything has run, and by an action that finds the game unable to do it.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What an action works on: the session and the console's end flag.
struct CommandContext {
  Session& session;
  bool& quit;
};

using CommandWords = std::vector<std::string>;

struct ConsoleCommand {
  std::string_view name;
  std::string_view arguments;  // as `help` and the usage errors show them ("X Y FRAMES")
  std::string_view help;
  // Parses the words after the name and runs the action; CommandError when it cannot.
  std::function<nlohmann::json(CommandContext&, const CommandWords& args)> run;

  std::string Usage() const;
};

// Every command, in the order `help` lists them.
const std::vector<ConsoleCommand>& ConsoleCommands();
// The entry for `name`, or null.
const ConsoleCommand* FindConsoleCommand(std::string_view name);

}  // namespace lw
