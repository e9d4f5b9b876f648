// Whole sessions recorded and played back: the replay, run by the real binary on a folder of its
// own, ends in the recorded session's last state to the bit.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/replay_format.h"
#include "backends/sqlite/sqlite_store.h"
#include "proof/game_process.h"
#include "proof/play.h"
#include "proof/saved_db.h"
#include "support/scenario.h"

namespace lw {
namespace {

using nlohmann::json;

// The part of a console dump that a replay reproduces, as the replay prints it.
std::string StatePart(const json& dump, const json& replayed) {
  // Keys are taken from what the replay printed, so fields that exist in the console dump alone
  // drop out of the comparison. A key the replay printed but the dump lacks is left out here, and
  // the two texts then differ.
  json part = json::object();
  for (const auto& [key, value] : replayed.items())
    if (dump.contains(key)) part[key] = dump[key];
  // The result is compared as text with the replay's line, so it has to be compact and on one
  // line. The replace handler turns invalid UTF-8 into a replacement character, where the default
  // handler would throw.
  return part.dump(-1, ' ', false, json::error_handler_t::replace);
}

// How a replay process ended and the state it printed; the state is null until a line has been
// parsed into it.
struct Played {
  proof::Ended ended;
  json state;
};

// Runs the binary on a recording and waits for its result. The state is parsed when the output is
// exactly one line; otherwise it stays null. Malformed JSON gives a discarded value instead of an
// exception, so callers can test is_object() for both failures.
Played Replay(const std::filesystem::path& file) {
  Played played;
  played.ended = proof::RunGame({"--replay", file.string()});
  const auto lines = proof::SplitLines(played.ended.out);
  if (lines.size() == 1) played.state = json::parse(lines[0], nullptr, false);
  return played;
}

// One kind of input with its seed and the steering that SessionLines repeats in every round.
struct SessionCase {
  const char* name;
  InputMethod input;
  std::uint32_t seed;
  std::vector<std::string> steering;  // console lines that steer during the runs
};

// Start-up, the garage, two runs with steering, a popup, settings; every kind of input.
std::vector<std::string> SessionLines(const SessionCase& c) {
  // "FirstOpen" before the first frame skips the first-launch seeding, so the track is set too.
  std::vector<std::string> lines{"set FirstOpen 1",
                                 "set Road 1",
                                 "set Coins 900",
                                 "service ads-fail",
                                 "wait 0.5",
                                 "press Garage.ToggleSkinShop",
                                 "press Garage.BuyPack2",
                                 "press Garage.ChooseLeftCar",
                                 "press Garage.ChooseModel2",
                                 "press Garage.ApplyPack2",
                                 "frames 30",
                                 "press ContinueButton.OnClickContinueButton",
                                 "frames 20",
                                 "press ContinueButton.playButton"};
  // The gap after each steering block grows from 17 frames to 17 + 11 * 5 = 72, so the same block
  // meets the road at different moments. The gaps add up to 534 frames, besides the frames inside
  // the blocks.
  for (int round = 0; round < 12; ++round) {
    for (const std::string& line : c.steering) lines.push_back(line);
    lines.push_back("frames " + std::to_string(17 + round * 5));
  }
  // The dump has to stay last, because the caller keeps the result of the final line as the state
  // to compare. "wait 1" also marks the point where the caller resizes the screen, so the click
  // near the end lands on the new size.
  lines.insert(lines.end(),
               {"frames 600", "press RestartButton.OnClickRestartButton", "hold 100 1500 40", "hold 1000 1500 40",
                "frames 900", "press HomeButton.OnClickHomeButton", "wait 1", "service ads-ok", "service signout",
                "press SettingsButton.OnClickSettingsButton", "toggle DifficultyManager.fastModeToggle on",
                "set HighScore 77", "click 540 100", "dump"});
  return lines;
}

std::vector<SessionCase> SessionCases() {
  return {
      {"mouse", InputMethod::MouseInput, 5, {"click 200 1500", "frames 9", "click 900 1500"}},
      {"touch", InputMethod::TouchInput, 6, {"lift 200 1500", "frames 7", "lift 900 1500 100 1400"}},
      {"keyboard", InputMethod::KeyboardInput, 7, {"key Left", "frames 11", "key Right", "key Escape"}},
      // Keys, pointer and pad together, and pauses whose frames steer nothing and run no clock.
      {"desktop paused",
       InputMethod::DesktopInput,
       8,
       {"key Left", "pad RightShoulder", "frames 5", "key P", "frames 40", "click 200 1500", "pad DpadLeft", "key P",
        "click 900 1500", "pad Start", "frames 3", "pad A"}},
  };
}

TEST(ReplaySession, ConsoleSessionsReplayToTheBit) {
  for (const SessionCase& c : SessionCases()) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "session.replay";
    // Declared outside the block below, so that the recorded state outlives the session and its
    // data folder.
    json last;
    {
      // A player who has played before: the replay must start from these, not from nothing.
      testing::TempFolder data;
      {
        // The store has a block of its own, so this handle is gone before the session opens the
        // same database file.
        auto opened = SqliteStore::Open(data.path() / SqliteStore::kFileName);
        for (const auto& [key, value] :
             std::map<std::string, std::int32_t>{{"HowTo", 1}, {"TotalGames", 3}, {"LeftBrain", 2}})
          opened.store->SetInt(key, value);
        ASSERT_TRUE(opened.store->Commit());
      }
      // The replay gets the file alone, so the seed and the input kind chosen here have to reach
      // it through the recording.
      AppOptions options;
      options.seed = c.seed;
      options.inputType = c.input;
      options.record = file.string();
      testing::Scenario session(options, data.path());
      for (const std::string& line : SessionLines(c)) {
        // The resize is made directly on the session and not through a console line, so the
        // recording has to carry this kind of change too.
        if (line == "wait 1") session.session().SetScreenSize(720, 1280);  // the window was resized
        last = session.Run(line);
      }
      // The session is closed before the replay reads the file. The block's end then removes the
      // data folder, so the replay cannot take the saved values from there.
      session.Close();
    }
    ASSERT_TRUE(last.contains("prefs")) << last.dump();

    const Played played = Replay(file);
    ASSERT_EQ(played.ended.code, 0) << proof::Brief(played.ended.err);
    ASSERT_TRUE(played.state.is_object()) << proof::Brief(played.ended.out);
    // Indexing the first line is valid here, since an object state means the output had exactly
    // one line.
    EXPECT_EQ(proof::SplitLines(played.ended.out)[0], StatePart(last, played.state));
    // StatePart compares just the keys the replay printed, so a bare {} would match any dump.
    // Requiring these keys closes that gap.
    for (const char* key : {"frame", "score", "prefs", "cars", "objects", "road", "state"})
      EXPECT_TRUE(played.state.contains(key)) << key;
    // The store began with TotalGames at 3, so the recorded session must have brought it to 4 or
    // more.
    EXPECT_GT(last["prefs"]["TotalGames"].get<int>(), 3) << "no run ended";
  }
}

// The bot's sessions: the replay ends with the saved integers the bot's own session left on disk.
TEST(ReplaySession, BotSessionsReplayToTheBit) {
  for (const std::uint32_t seed : {3u, 8u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "bot.replay";
    const std::filesystem::path data = folder.path() / "data";
    // The data folder sits inside the iteration's own folder, so the bot starts without saved
    // values and its database is still there to be read after the replay.
    const proof::Ended bot = proof::RunGame({"--headless", "--bot", "--runs", "3", "--bot-max-score", "25", "--seed",
                                             std::to_string(seed), "--data-dir", data.string(), "--record",
                                             file.string()});
    ASSERT_EQ(bot.code, 0) << proof::Brief(bot.err);
    const Played played = Replay(file);
    ASSERT_EQ(played.ended.code, 0) << proof::Brief(played.ended.err);
    ASSERT_TRUE(played.state.is_object());
    std::map<std::string, std::int64_t> replayed;
    for (const auto& [key, value] : played.state["prefs"].items()) replayed[key] = value.get<std::int64_t>();
    // The whole maps are compared, so an extra or a missing key fails as well as a wrong value.
    EXPECT_EQ(replayed, proof::LookAtDb(data / "lanewise.db").prefs);
    // Three runs from an empty store give 3. The lookup would insert a 0 for a missing key, which
    // is harmless after the map comparison above.
    EXPECT_EQ(replayed["TotalGames"], 3);
  }
}

// Sixteen lowercase digits with leading zeros, plus the terminator, fill the 17 bytes: 255 becomes
// 00000000000000ff.
std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Records one short session with the real binary before each test and keeps its text, from which
// the tests build altered copies.
class RecordedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_.path() / "short.replay";
    const proof::Ended ended = proof::RunGame(
        {"--headless", "--seed", "4", "--data-dir", (folder_.path() / "data").string(), "--record", file_.string()},
        "set HowTo 1\nwait 0.5\npress ContinueButton.OnClickContinueButton\nframes 200\nquit\n");
    ASSERT_EQ(ended.code, 0) << proof::Brief(ended.err);
    text_ = proof::ReadFile(file_);
  }
  // Writes `text`, signed again so that only the change itself can be noticed.
  std::filesystem::path Write(const std::string& text, bool resign) {
    std::string out = text;
    if (resign) {
      // The digest covers everything before the last "check ", and that line is then written anew.
      // In a text without one, rfind gives npos, the whole text becomes the body and a check line
      // is appended.
      const std::string body = out.substr(0, out.rfind("check "));
      out = body + "check " + Hex(ReplayDigest(body)) + "\n";
    }
    const auto path = folder_.path() / "changed.replay";
    proof::WriteFile(path, out);
    return path;
  }

  testing::TempFolder folder_;
  std::filesystem::path file_;
  std::string text_;
};

TEST_F(RecordedFile, ReplaysTwiceAlike) {
  const Played first = Replay(file_);
  const Played second = Replay(file_);
  ASSERT_EQ(first.ended.code, 0) << proof::Brief(first.ended.err);
  EXPECT_EQ(first.ended.out, second.ended.out);
  // Two replays that went wrong in the same way would still agree with each other, so the frame
  // count is pinned as well.
  EXPECT_EQ(first.state["frame"], 261);
}

TEST_F(RecordedFile, DamagedOrForeignFilesAreRefused) {
  struct Case {
    const char* what;
    std::string text;
    int code;
    const char* says;
  };
  // The cut keeps the first two thirds and so loses the closing check line. The changed byte
  // replaces the one at index 40 and keeps the length, leaving the old check line to disagree with
  // the text.
  const std::vector<Case> cases{
      {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'), 2, "is not a Lanewise replay"},
      {"cut off", text_.substr(0, text_.size() * 2 / 3), 2, "is cut off"},
      {"a changed byte", text_.substr(0, 40) + "#" + text_.substr(41), 2, "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Not signed again, since a fresh check line would hide the damage.
    const auto path = Write(c.text, false);
    const Played played = Replay(path);
    EXPECT_EQ(played.ended.code, c.code);
    EXPECT_TRUE(played.ended.out.empty()) << "a refused replay printed a state";
    EXPECT_NE(played.ended.err.find(path.string() + " " + c.says), std::string::npos) << played.ended.err;
  }
  // A file that does not exist ends with the same code 2 as a refused one, but with a message of
  // its own.
  const Played missing = Replay(folder_.path() / "none.replay");
  EXPECT_EQ(missing.ended.code, 2);
  EXPECT_NE(missing.ended.err.find("cannot read the replay"), std::string::npos) << missing.ended.err;
}

// A well-formed file that leads elsewhere (another seed) plays, prints where it ended and says
// that this is not where the recorded session ended.
TEST_F(RecordedFile, AReplayThatGoesAnotherWayIsCalledOut) {
  // The newlines on both sides make this match a whole line. The pattern is 8 characters long,
  // which is why the tail resumes at seed + 8.
  const std::size_t seed = text_.find("\nseed 4\n");
  ASSERT_NE(seed, std::string::npos);
  const auto path = Write(text_.substr(0, seed) + "\nseed 5\n" + text_.substr(seed + 8), true);
  const Played played = Replay(path);
  // Code 3 means the file was accepted and played to a different end, unlike code 2 for a file
  // that is refused.
  EXPECT_EQ(played.ended.code, 3);
  EXPECT_TRUE(played.state.is_object());
  EXPECT_NE(played.ended.err.find("went another way than the recorded session"), std::string::npos)
      << proof::Brief(played.ended.err);
}

TEST(ReplaySession, AnUnwritableRecordingStopsTheStart) {
  testing::TempFolder folder;
  const proof::Ended ended = proof::RunGame(
      {"--headless", "--data-dir", folder.path().string(), "--record", "/nonexistent-folder/x.replay"}, "frames 1\n");
  EXPECT_NE(ended.code, 0);
  EXPECT_NE(ended.err.find("cannot write the replay file /nonexistent-folder/x.replay"), std::string::npos)
      << proof::Brief(ended.err);
  EXPECT_TRUE(ended.out.empty());
}

}  // namespace
}  // namespace lw
