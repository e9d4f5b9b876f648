// The check that holds the folder order: it passes on the project's own sources and fails on one
// scratch include that runs against the order, in a copy of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the include-graph script through a shell and judges it by its status and its printed text.
// The project's own sources must pass as they are. Each further case copies the source tree to a
// temporary folder, adds one scratch file and runs the check on that copy, so the real sources are
// never changed.
const fs::path kRoot = fs::path(LANEWISE_TEST_DIR).parent_path();

struct Outcome {
  // The value from pclose, or -1 if the shell could not be started. It is a wait status, not a
  // bare exit code: on Linux an exit code of 1 arrives as 256, so the tests compare it with zero
  // only.
  int status;
  std::string output;
};

Outcome RunCheck(const fs::path& src) {
  // popen's pipe carries standard output alone; 2>&1 adds the error stream, so that messages sent
  // there can be matched as well.
  const std::string command = "bash '" + (kRoot / "scripts" / "include-graph.sh").string() + "' --check '" +
                              src.string() + "' 2>&1";
  Outcome outcome{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
  // pclose waits for the script to end, and only then is its status known.
  outcome.status = pclose(pipe);
  return outcome;
}

// A copy of src/ that goes with the test.
class ScratchTree {
 public:
  ScratchTree() {
    std::random_device rd;
    // Two random numbers in the name keep test processes that run at the same time out of each
    // other's folder.
    path_ = fs::temp_directory_path() / ("lanewise-layout-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
    fs::copy(kRoot / "src", path_ / "src", fs::copy_options::recursive);
  }
  ~ScratchTree() {
    // With an error_code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would share the path, and the first of the two to be destroyed would delete the other's
  // tree.
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;

  fs::path src() const { return path_ / "src"; }
  void Write(const std::string& file, const std::string& text) const {
    // A case may name a folder that the copied tree does not have, such as newfolder.
    fs::create_directories((src() / file).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the check reads it.
    std::ofstream(src() / file) << text;
  }

 private:
  fs::path path_;
};

TEST(IncludeOrder, TheProjectsOwnSourcesPass) {
  const Outcome outcome = RunCheck(kRoot / "src");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

struct Scratch {
  const char* name;
  const char* file;
  const char* text;
  bool passes;
  const char* said;  // a part of what the check prints on failure
};

void PrintTo(const Scratch& c, std::ostream* os) { *os << c.file; }

class ScratchInclude : public ::testing::TestWithParam<Scratch> {};

TEST_P(ScratchInclude, FailsExactlyWhenItRunsUpward) {
  const Scratch& c = GetParam();
  ScratchTree tree;
  tree.Write(c.file, c.text);
  const Outcome outcome = RunCheck(tree.src());
  if (c.passes) {
    EXPECT_EQ(outcome.status, 0) << outcome.output;
  } else {
    EXPECT_NE(outcome.status, 0) << outcome.output;
    // A failing status alone could also mean that the script never ran; the expected message ties
    // the failure to the scratch include.
    EXPECT_NE(outcome.output.find(c.said), std::string::npos) << outcome.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScratchInclude,
    ::testing::Values(
        Scratch{"ScoringIncludesScreens", "scoring/scratch.cpp", "#include \"screens/ui_manager.h\"\n", false,
                "scoring/scratch.cpp:1: scoring may not include screens"},
        Scratch{"RoadIncludesTheFlow", "road/scratch.cpp",
                "#include \"platform/log.h\"\n#include \"flow/game_over_state.h\"\n", false,
                "road/scratch.cpp:2: road may not include flow"},
        Scratch{"SpacedDirectiveInAHeader", "frame/scratch.h", "#pragma once\n#  include \"cars/car.h\"\n", false,
                "frame/scratch.h:2: frame may not include cars"},
        Scratch{"GameComponentIncludesABackend", "screens/scratch.cpp", "#include \"backends/sdl/renderer.h\"\n", false,
                "screens may not include backends/sdl"},
        Scratch{"BackendIncludesTheGame", "backends/sqlite/scratch.cpp", "#include \"frame/pref_keys.h\"\n", false,
                "backends/sqlite may not include frame"},
        Scratch{"PlatformIncludesTheRegistry", "platform/scratch.h", "#include \"frame/managers.h\"\n", false,
                "platform may not include frame"},
        Scratch{"FolderWithNoPlace", "newfolder/scratch.cpp", "#include \"platform/log.h\"\n", false,
                "folder newfolder has no place in the order"},
        Scratch{"DownwardIncludePasses", "screens/scratch.cpp",
                "#include \"scoring/score_manager.h\"\n#include \"frame/managers.h\"\n#include <vector>\n", true, ""}),
    [](const ::testing::TestParamInfo<Scratch>& param) { return std::string(param.param.name); });

}  // namespace
