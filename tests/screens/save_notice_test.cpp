// The saved-game notice as the player meets it: over the first menu, saying what happened to the
// save, taking the presses meant for the menu until it is put away.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

// A data folder whose save is not a database at all.
void Damage(const std::filesystem::path& folder) {
  std::ofstream(folder / "lanewise.db", std::ios::binary) << std::string(4096, 'x');
}

TEST(SaveNotice, ADamagedSaveIsToldOnTheFirstMenuUntilDismissed) {
  TempFolder folder;
  Damage(folder.path());
  Scenario s({}, folder.path());
  s.Run("wait 0.5");
  const auto dump = s.Dump();
  const auto& objects = dump["objects"];
  ASSERT_TRUE(objects.contains("SaveNoticeCard.title")) << dump.dump();
  EXPECT_TRUE(objects["SaveNoticeCard.title"].value("shown", false));
  EXPECT_NE(objects["SaveNoticeCard.title"].value("text", "").find("was damaged"), std::string::npos);
  const std::string body = objects["SaveNoticeCard.body"].value("text", "");
  for (const char* told : {"It is not an SQLite database.", "Nothing in it could be read.", "The old file is now ",
                           "This session will be saved."})
    EXPECT_NE(body.find(told), std::string::npos) << told << " in:\n" << body;
  EXPECT_TRUE(objects["UIManager.mainMenu"].value("shown", false)) << "the notice sits on the first menu";

  // The menu waits behind it.
  EXPECT_TRUE(s.Run("press ContinueButton.OnClickContinueButton").contains("error"));
  EXPECT_TRUE(s.Run("press SaveNoticeCard.OnClickDismiss").contains("ok"));
  EXPECT_FALSE(s.Dump()["objects"]["SaveNoticeCard.title"].value("shown", true));
  EXPECT_TRUE(s.Run("press ContinueButton.OnClickContinueButton").contains("ok"));
}

// A save deep in a long folder: the headline names the file, the sentences its folder and the old
// file's whole path, broken into lines that wrap; nothing of the path is lost, and the console's
// line (the log) still holds it whole.
TEST(SaveNotice, ALongPathIsBrokenIntoLinesAndKeptWhole) {
  TempFolder top;
  const std::filesystem::path folder = top.path() / "a-rather-long-folder-name" / "for-the-saved-games" / "of-players";
  std::filesystem::create_directories(folder);
  Damage(folder);
  Scenario s({}, folder);
  s.Run("wait 0.5");
  const auto objects = s.Dump()["objects"];
  const std::string title = objects["SaveNoticeCard.title"].value("text", "");
  EXPECT_EQ(title, "Saved data lanewise.db was damaged");
  const std::string body = objects["SaveNoticeCard.body"].value("text", "");
  std::string unbroken;
  std::size_t longest = 0, wordStart = 0, lineStart = 0;
  for (std::size_t i = 0; i <= body.size(); ++i) {
    if (i < body.size() && body[i] != ' ' && body[i] != '\n') continue;
    longest = std::max(longest, i - wordStart);
    wordStart = i + 1;
    if (i < body.size() && body[i] == ' ') continue;
    // A line that ends inside a path (after a '/', '-' or '.') goes on in the next one.
    const char last = i > lineStart ? body[i - 1] : ' ';
    unbroken += body.substr(lineStart, i - lineStart);
    if (i < body.size() && last != '/' && last != '-' && last != '.') unbroken += '\n';
    lineStart = i + 1;
  }
  EXPECT_LE(longest, 32u) << "a word the label cannot wrap:\n" << body;
  EXPECT_NE(unbroken.find("Its folder is " + folder.string() + "."), std::string::npos) << body;
  EXPECT_NE(unbroken.find("The old file is now " + (folder / "lanewise.db.damaged-").string()), std::string::npos)
      << body;
}

TEST(SaveNotice, AGoodSaveShowsNoNotice) {
  TempFolder folder;
  {
    Scenario first({}, folder.path());
    first.Run("frames 2");
  }
  Scenario s({}, folder.path());
  s.Run("wait 0.5");
  EXPECT_FALSE(s.Dump()["objects"].contains("SaveNoticeCard.title"));
  EXPECT_TRUE(s.Run("press ContinueButton.OnClickContinueButton").contains("ok"));
}

// Once the notice is put away, the menu keeps a small mark while nothing is saved; a session that
// saves shows none.
TEST(SaveNotice, TheMenuMarksASessionThatSavesNothing) {
  for (const bool saves : {true, false}) {
    SCOPED_TRACE(saves ? "a good save" : "a save of a newer version, only read");
    TempFolder folder;
    {
      Scenario first({}, folder.path());
      first.Run("frames 2");
    }
    if (!saves) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((folder.path() / "lanewise.db").c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    Scenario s({}, folder.path());
    s.Run("wait 0.5");
    s.Run("press SaveNoticeCard.OnClickDismiss");
    s.Run("frames 2");
    const GameObject* mark = s.session().scene().FindAny("NotSavingMark.mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->activeInHierarchy(), !saves) << "the mark on the menu";
    // Every console answer of a session that keeps nothing says so.
    EXPECT_EQ(s.Run("set Coins 5").value("saved", true), saves);
  }
}

}  // namespace
}  // namespace lw::testing
