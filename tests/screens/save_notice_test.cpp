// The saved-game notice as the player meets it: over the first menu, saying what happened to the
// save, taking the presses meant for the menu until it is put away.
#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace lw::testing
