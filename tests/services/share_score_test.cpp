// Sharing the high score, with and without a screenshot, against a recording share sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/configuration.h"
#include "frame/pref_keys.h"
#include "services/service_world.h"
#include "services/share_score.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

// Puts ShareScore in a recording world whose cache folder lies inside a temporary folder, set
// before the component is added and woken. A share call prepares the text, and a frame is stepped
// before the sheet, the file and the counters are examined. The fakes keep each request with its
// callback, which lets a test report a share result long after the sheet opened. Screenshot and
// text shares are told apart by the attached file and by the counter's name and parameter.
class ShareScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.scene.services().cacheFolder = (cache_.path() / "cache").string();
    share_ = &w_.Add<ShareScore>("ShareScore");
    w_.Wake();
    w_.Frames();
  }
  std::filesystem::path Shot() const { return cache_.path() / "cache" / "shared img.png"; }
  // Read in binary so that no byte is changed on the way. A missing file gives an empty string,
  // not an error.
  std::string ShotBytes() const {
    std::ifstream in(Shot(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Members are destroyed in reverse order, so the world with its scene goes before the folder it
  // writes to is removed.
  TempFolder cache_;
  ServiceWorld w_;
  ShareScore* share_ = nullptr;
};

TEST_F(ShareScoreTest, TheTextNamesTheStoredHighScore) {
  for (const auto& [high, text] : {std::pair{0, "I Challenge You To Beat My High Score Of 0 In Lanewise!"},
                                   std::pair{1234, "I Challenge You To Beat My High Score Of 1234 In Lanewise!"}}) {
    w_.store.SetInt(keys::kHighScore, high);
    // 7 differs from both saved scores, 0 and 1234, so a text built from the current run would
    // fail in either round.
    w_.score->currentScore = 7;  // the run just ended does not count
    share_->ShareWithoutCapture();
    // Checked without stepping a frame: the text is built inside the call.
    EXPECT_EQ(share_->shareText, text);
  }
}

TEST_F(ShareScoreTest, AScreenshotShareWritesTheFileThenOpensTheSheetThenCounts) {
  w_.store.SetInt(keys::kHighScore, 42);
  share_->ShareWithCapture();
  EXPECT_TRUE(w_.sheet.opened.empty());  // waits for the end of the frame
  EXPECT_EQ(w_.capture.captures, 0);
  w_.Frames();
  ASSERT_EQ(w_.sheet.opened.size(), 1u);
  const ShareRequest& r = w_.sheet.opened[0];
  ASSERT_EQ(r.files().size(), 1u);
  // Compared as paths and not as strings, so a difference in separators alone would not matter.
  EXPECT_EQ(std::filesystem::path(r.files()[0].path), Shot());
  EXPECT_EQ(r.files()[0].mime, "");
  EXPECT_EQ(r.subject(), "Lanewise - Mindfork");
  EXPECT_EQ(r.text(), "I Challenge You To Beat My High Score Of 42 In Lanewise!");
  EXPECT_EQ(r.url(), config::kShareLink);
  EXPECT_TRUE(r.callback());
  // The fake numbers its pictures, so #1 marks the first capture, and the file holds exactly the
  // bytes the encoder gave.
  EXPECT_EQ(ShotBytes(), "png 4x2 #1");
  EXPECT_EQ(w_.analytics.CounterNames(), std::vector<std::string>{"Share_Score_SS"});
  EXPECT_EQ(w_.analytics.counters[0].parameter, "Times_Shared_SS");
  EXPECT_EQ(w_.analytics.counters[0].value, 1);
}

TEST_F(ShareScoreTest, ASecondScreenshotReplacesTheFirst) {
  share_->ShareWithCapture();
  w_.Frames();
  share_->ShareWithCapture();
  w_.Frames();
  // The whole content is compared: a share that appended to the old file would leave #1 in front
  // of #2.
  EXPECT_EQ(ShotBytes(), "png 4x2 #2");
  EXPECT_EQ(w_.sheet.opened.size(), 2u);
}

TEST_F(ShareScoreTest, ATextShareAttachesNothingAndWritesNothing) {
  share_->ShareWithoutCapture();
  w_.Frames();
  ASSERT_EQ(w_.sheet.opened.size(), 1u);
  EXPECT_TRUE(w_.sheet.opened[0].files().empty());
  EXPECT_EQ(w_.sheet.opened[0].subject(), "Lanewise - Mindfork");
  EXPECT_EQ(w_.capture.captures, 0);
  // Without a capture there must be no file either, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(Shot()));
  ASSERT_EQ(w_.analytics.counters.size(), 1u);
  EXPECT_EQ(w_.analytics.counters[0].name, "Share_Score");
  EXPECT_EQ(w_.analytics.counters[0].parameter, "Times_Shared_NoSS");
}

TEST_F(ShareScoreTest, AScreenshotThatCannotBeMadeEndsTheShareWithoutTheSheetOrTheEvent) {
  // The first round refuses the capture, the second allows it but refuses the encoding, so both
  // steps are seen to stop the share. The same world serves both rounds, and whatever the first
  // left behind would still show in the second.
  for (const auto& [capture, encode] : {std::pair{false, true}, std::pair{true, false}}) {
    w_.capture.canCapture = capture;
    w_.capture.canEncode = encode;
    // Made anew in each round, so the single expected error belongs to this failure alone.
    LogRecorder log;
    share_->ShareWithCapture();
    w_.Frames();
    EXPECT_TRUE(w_.sheet.opened.empty());
    EXPECT_TRUE(w_.analytics.counters.empty());
    EXPECT_FALSE(std::filesystem::exists(Shot()));
    ASSERT_EQ(log.Containing("Share: ").size(), 1u);
    EXPECT_EQ(log.Containing("Share: ")[0].level, LogLevel::Error);
  }
}

TEST_F(ShareScoreTest, TheResultIsOnlyLoggedWhateverItIs) {
  share_->ShareWithoutCapture();
  w_.Frames();
  ASSERT_EQ(w_.sheet.opened.size(), 1u);
  // Starts after the sheet has opened, so it records only what the two callback calls write.
  LogRecorder log;
  // The test answers for the sheet, twice on one request: first a cancelled share with no app
  // name, then a completed one.
  w_.sheet.opened[0].callback()(ShareResult::NotShared, "");
  w_.sheet.opened[0].callback()(ShareResult::Shared, "Mail");
  const auto lines = log.Containing("Share result: ");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Share result: NotShared, selected app: ");
  EXPECT_EQ(lines[1].text, "Share result: Shared, selected app: Mail");
  EXPECT_EQ(w_.analytics.counters.size(), 1u);  // counted when the sheet opened, not again
}

}  // namespace
}  // namespace lw::testing
