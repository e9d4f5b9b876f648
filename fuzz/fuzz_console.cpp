// The console's line parser and its commands on a live session: any line gets exactly one JSON
// answer (or none for a blank line) and leaves the session usable.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/console.h"
#include "app/session.h"
#include "platform/log.h"

namespace {

struct Harness {
  Harness() {
    char pattern[] = "/tmp/lanewise-fuzz-XXXXXX";
    folder = ::mkdtemp(pattern);
    lw::AppOptions options;
    options.headless = true;
    options.dataDir = folder;
    std::string error;
    session = lw::Session::Open(options, error);
    if (!session) std::abort();
    console = std::make_unique<lw::Console>(*session, out);
  }
  std::string folder;
  std::ostringstream out;
  std::unique_ptr<lw::Session> session;
  std::unique_ptr<lw::Console> console;
  long long frames = 0;
};

// Commands that would run for minutes or write files where the input says are left out: the
// parser still sees them, the session does not run them.
bool Harmless(const std::vector<std::string>& words) {
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (command == "screenshot") return false;
  auto within = [&](std::size_t at, double most) {
    if (words.size() <= at) return true;  // a usage error, answered at once
    char* end = nullptr;
    const double value = std::strtod(words[at].c_str(), &end);
    return !(value > most);  // NaN and garbage are refused by the console itself
  };
  if (command == "frames") return within(1, 999);
  if (command == "hold") return within(3, 999);
  if (command == "wait") return within(1, 8);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness* harness = new Harness();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> words = lw::SplitCommand(line);
    // Words are whole: never empty, never holding white space, and a comment is never a word.
    for (const std::string& word : words)
      if (word.empty() || word.front() == '#' || word.find_first_of(" \t\n\v\f\r") != std::string::npos) std::abort();
    if (!Harmless(words)) continue;
    harness->out.str("");
    harness->out.clear();
    const bool goesOn = harness->console->RunLine(line);
    const std::string answer = harness->out.str();
    if (words.empty() != answer.empty()) std::abort();
    if (!answer.empty()) {
      if (answer.back() != '\n' || answer.find('\n') != answer.size() - 1) std::abort();
      if (!nlohmann::json::accept(answer)) std::abort();
    }
    if (!goesOn) {
      // `quit` ends a console; the next input gets a fresh one on the same session.
      harness->console = std::make_unique<lw::Console>(*harness->session, harness->out);
    }
    // A long fuzzing run must not turn into a soak of one session.
    if (harness->session->scene().clock().frame() > 2'000'000) std::abort();
  }
  return 0;
}
