// What the player is told instead of silence: the Space capture names its file, and the sign-in
// button shows who is signed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// Script lines drive a Scenario of the real game, and the tests then read the captures folder, the
// dumped objects or the scene itself. A capture has to agree in two places, the file on disk and
// the note on screen. The sign-in tests fix the USER variable first, since the button's caption
// takes the player's name from it.
TEST(Notices, SpaceShowsCaptureSavedWithTheFilesName) {
  Scenario s;
  s.Run(Lines{"wait 0.5", "key Space"});
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(s.dataDir() / "captures"))
    files.push_back(entry.path().filename().string());
  // Must hold before files[0] is used below.
  ASSERT_EQ(files.size(), 1u);
  json d = s.Dump();
  EXPECT_EQ(d["objects"]["LocalNotices.note"]["shown"], true);
  EXPECT_EQ(d["objects"]["LocalNotices.text"]["text"], "Capture saved: " + files[0]);
  EXPECT_EQ(d["objects"]["LocalNotices.text"]["text"].get<std::string>().find('/'), std::string::npos);
  s.Run("wait 3.1");
  EXPECT_EQ(s.Dump()["objects"]["LocalNotices.note"]["shown"], false);
}

// A later session's capture at the same moment of its clock, even with the same date and time,
// never takes an earlier session's file.
TEST(Notices, CapturesOfTwoSessionsAreKeptBoth) {
  // Shared by both sessions and declared outside the loop, so the first session's capture is still
  // there when the second one starts.
  TempFolder folder;
  std::vector<std::string> notes;
  for (int session = 0; session < 2; ++session) {
    Scenario s({}, folder.path());
    // Same clock and same wait in both sessions, so names built from the time alone would collide.
    s.Run(Lines{"service clock 1767620000", "wait 0.5", "key Space"});
    notes.push_back(s.Dump()["objects"]["LocalNotices.text"]["text"]);
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "captures"))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u) << "a capture was written over";
  EXPECT_NE(notes[0], notes[1]);
  // "Capture saved: " is 15 characters long, so the rest of the note is the bare file name.
  for (const std::string& note : notes)
    EXPECT_NE(std::find(files.begin(), files.end(), note.substr(15)), files.end()) << note;
}

// USER belongs to the whole process, so it is put back after each test. hadUser_ tells an unset
// variable from an empty one, which saved_ alone cannot.
class SignInButton : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* user = std::getenv("USER");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    saved_ = user ? user : "";
    hadUser_ = user != nullptr;
    setenv("USER", "Ada Lovelace", 1);
  }
  void TearDown() override {
    if (hadUser_)
      setenv("USER", saved_.c_str(), 1);
    else
      unsetenv("USER");
  }
  static std::string Caption(Scenario& s) {
    GameObject* button = s.session().scene().FindAny("Leaderboards.SignInToGamesService");
    const Label* label = button ? button->GetComponentInChildren<Label>() : nullptr;
    return label ? label->text : "(no caption)";
  }

 private:
  std::string saved_;
  bool hadUser_ = false;
};

TEST_F(SignInButton, ShowsThePlayersNameWhileSignedIn) {
  Scenario s;
  s.Run("wait 0.5");  // the game signs in by itself at start-up
  ASSERT_EQ(s.Dump()["signedIn"], true);
  EXPECT_EQ(Caption(s), "Ada Lovelace");
  s.Run(Lines{"service signout", "frames 1"});
  EXPECT_EQ(Caption(s), "SIGN IN");
  s.Run(Lines{"press Leaderboards.SignInToGamesService", "frames 2"});
  EXPECT_EQ(Caption(s), "Ada Lovelace");
}

TEST_F(SignInButton, ARefusedSignInKeepsSignIn) {
  Scenario s;
  // The refusal is set before any time passes, so the sign-in at start-up already meets it.
  s.Run(Lines{"service signin-refuse", "wait 0.5"});
  ASSERT_EQ(s.Dump()["signedIn"], false);
  EXPECT_EQ(Caption(s), "SIGN IN");
}

}  // namespace
}  // namespace lw::testing
