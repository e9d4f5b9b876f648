// Runs every script in tests/scenarios/*.scenario through the automation console.
//
// A script is console commands, one a line, plus checks that the runner (not the console) reads:
//   expect POINTER JSON          the value at the JSON pointer of the last dump equals JSON
//                                (numbers within 1e-4, so 32-bit floats read naturally)
//   expect-len POINTER N         the array or object there has N entries
//   expect-has POINTER JSON      the array there holds an element that contains JSON
//   expect-not-has POINTER JSON  ... and no such element
//   expect-error [TEXT]          the last command answered with an error (whose text holds TEXT);
//                                a command so checked may fail, any other must not
//   relaunch                     ends the session and starts a new one on the same data folder
// Lines starting with '#' are comments. To wait for a state rather than count frames, a script
// uses the console's own `wait-until POINTER JSON`, and to have a known road, `lay TYPE LANE`.
//
// Every script runs under the default seed and under another one: what a script expects must
// follow from the game's rules and the script's own input, never from where one seed's random
// draws happen to put things.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/dump.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

using nlohmann::json;

json At(const json& dump, const std::string& pointer) {
  try {
    return dump.at(json::json_pointer(pointer));
  } catch (const json::exception&) {
    return json::value_t::discarded;
  }
}

struct ScriptRun {
  std::string script;
  std::uint32_t seed;
};

class ScenarioScript : public ::testing::TestWithParam<ScriptRun> {};

TEST_P(ScenarioScript, Passes) {
  const std::string& script = GetParam().script;
  const std::filesystem::path file = std::filesystem::path(LANEWISE_TEST_DIR) / "scenarios" / script;
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  TempFolder folder;
  AppOptions options;
  options.seed = GetParam().seed;
  auto scenario = std::make_unique<Scenario>(options, folder.path());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Whether the next line with words on it is an `expect-error`.
  auto errorExpectedAfter = [&](std::size_t index) {
    for (std::size_t next = index + 1; next < lines.size(); ++next) {
      const auto words = SplitCommand(lines[next]);
      if (!words.empty()) return words[0] == "expect-error";
    }
    return false;
  };
  json lastDump;
  json lastAnswer;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    const int lineNumber = static_cast<int>(index) + 1;
    const auto words = SplitCommand(line);
    if (words.empty()) continue;
    const std::string where = script + ":" + std::to_string(lineNumber) + ": " + line;
    const std::string& verb = words[0];
    auto rest = [&](std::size_t from) {
      // Everything after the first `from` words, as written.
      std::size_t pos = 0;
      for (std::size_t i = 0; i < from; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
      }
      return pos == std::string::npos ? std::string() : line.substr(pos);
    };
    if (verb == "expect" || verb == "expect-has" || verb == "expect-not-has" || verb == "expect-len") {
      ASSERT_GE(words.size(), 3u) << where;
      ASSERT_FALSE(lastDump.is_null()) << where << ": no dump yet";
      const json actual = At(lastDump, words[1]);
      ASSERT_FALSE(actual.is_discarded()) << where << ": no such value in the dump";
      if (verb == "expect-len") {
        EXPECT_EQ(actual.size(), std::stoul(words[2])) << where << "\nactual: " << actual.dump();
        continue;
      }
      const json expected = json::parse(rest(2));
      if (verb == "expect") {
        EXPECT_TRUE(DumpContains(actual, expected)) << where << "\nactual: " << actual.dump();
      } else {
        bool found = false;
        for (const auto& element : actual) found = found || DumpContains(element, expected);
        EXPECT_EQ(found, verb == "expect-has") << where << "\nactual: " << actual.dump();
      }
    } else if (verb == "expect-error") {
      ASSERT_TRUE(lastAnswer.is_object() && lastAnswer.contains("error")) << where << "\nanswer: " << lastAnswer.dump();
      std::string text;
      for (std::size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
      EXPECT_NE(lastAnswer["error"].get<std::string>().find(text), std::string::npos)
          << where << "\nanswer: " << lastAnswer.dump();
    } else if (verb == "relaunch") {
      scenario.reset();
      scenario = std::make_unique<Scenario>(options, folder.path());
    } else {
      lastAnswer = scenario->Run(line);
      if (verb == "dump") {
        lastDump = lastAnswer;
      } else if (verb != "quit" && !errorExpectedAfter(index)) {
        EXPECT_FALSE(lastAnswer.contains("error")) << where << "\nanswer: " << lastAnswer.dump();
      }
    }
  }
}

// The default seed, and one whose draws differ from it from the first on.
const std::uint32_t kSeeds[] = {AppOptions{}.seed, 7};

std::vector<ScriptRun> Scripts() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LANEWISE_TEST_DIR) / "scenarios"))
    if (entry.path().extension() == ".scenario") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<ScriptRun> runs;
  for (const std::uint32_t seed : kSeeds)
    for (const std::string& name : names) runs.push_back({name, seed});
  return runs;
}

std::string TestName(const ::testing::TestParamInfo<ScriptRun>& info) {
  const std::string& script = info.param.script;
  std::string name = script.substr(0, script.find('.'));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return info.param.seed == AppOptions{}.seed ? name : name + "_seed" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioScript, ::testing::ValuesIn(Scripts()), TestName);

}  // namespace
}  // namespace lw::testing
