// The offline share sheet (clipboard, note, result) and the offline review flow (request, dialog,
// launch done when it closes).
#include <gtest/gtest.h>

#include "backends/local/local_review.h"
#include "backends/local/local_share_sheet.h"
#include "backends/local/memory_clipboard.h"
#include "services/local_world.h"

namespace lw::testing {
namespace {

// Runs the offline share sheet and review service in a bare LocalWorld, where a frame empties the
// main-thread queue and then calls tick. Both fixtures hook their service to tick, so share
// results, the note's time on screen and review requests advance as a test runs frames, while
// button clicks take effect at once. The memory clipboard and the fake URL opener show what left
// the game.
class LocalShareTest : public ::testing::Test {
 protected:
  LocalShareTest() : sheet(w.scene, w.queue, clipboard) {
    w.tick = [this] { sheet.Tick(); };
  }
  // The callback keeps a reference to results, so the vector must live until the frame that
  // delivers the result. An entry reads result/app, as in "Shared/Clipboard", and ends in the
  // slash when no app is named.
  ShareRequest Request(std::vector<std::string>& results) {
    ShareRequest r;
    r.SetSubject("Subject")
        .SetText("Beat 12")
        .SetUrl("https://store/app")
        .SetCallback([&results](ShareResult result, const std::string& app) {
          results.push_back(std::string(ShareResultName(result)) + "/" + app);
        });
    return r;
  }
  bool NoteShown() const { return w.scene.Find("LocalShare.note") != nullptr; }

  // The sheet is built from the scene, the queue and the clipboard, so it is declared after them
  // and destroyed before them.
  LocalWorld w;
  local::MemoryClipboard clipboard;
  local::LocalShareSheet sheet;
};

TEST_F(LocalShareTest, TheTextAndLinkGoToTheClipboardWithANoteAndTheResultComesLater) {
  std::vector<std::string> results;
  sheet.Open(Request(results).AddFile("/cache/shared img.png"));
  EXPECT_EQ(clipboard.GetText(), "Beat 12 https://store/app");
  EXPECT_TRUE(NoteShown());
  // The note names the file; its folder is the game's business.
  EXPECT_EQ(w.scene.FindAny("LocalShare.text")->GetComponent<Label>()->text,
            "Challenge copied to the clipboard; screenshot saved as shared img.png");
  EXPECT_TRUE(results.empty());
  w.Frames();
  EXPECT_EQ(results, std::vector<std::string>{"Shared/Clipboard"});
  // The time becomes a whole number of frames, rounded to the nearest; the frame already run above
  // counts towards it too.
  w.Seconds(local::LocalShareSheet::kNoteSeconds);
  EXPECT_FALSE(NoteShown());
  const auto shares = sheet.TakeShares();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].file, "/cache/shared img.png");
  EXPECT_EQ(shares[0].subject, "Subject");
}

TEST_F(LocalShareTest, TheResultCanBeSetAndTheDesktopClipboardWinsWhenThereIsOne) {
  local::MemoryClipboard desktop;
  // Set after the sheet was built, so the sheet has to look this service up later; its own
  // clipboard then stays empty.
  w.scene.services().clipboard = &desktop;
  std::vector<std::string> results;
  sheet.SetResult(ShareResult::NotShared);
  sheet.Open(Request(results));
  // Changed while the first result is still pending: an Open keeps the result that was set when it
  // was called.
  sheet.SetResult(ShareResult::Undetermined);
  sheet.Open(Request(results));
  w.Frames();
  EXPECT_EQ(results, (std::vector<std::string>{"NotShared/", "Undetermined/"}));
  EXPECT_EQ(desktop.GetText(), "Beat 12 https://store/app");
  EXPECT_EQ(clipboard.GetText(), "");
}

class LocalReviewTest : public ::testing::Test {
 protected:
  LocalReviewTest() : review(w.scene, "https://store/app") {
    w.scene.services().urls = &urls;
    w.tick = [this] { review.Tick(); };
  }
  LocalWorld w;
  FakeUrls urls;
  local::LocalReviewService review;
};

TEST_F(LocalReviewTest, ARequestIsGrantedNextFrameAndTheLaunchEndsWhenTheDialogCloses) {
  auto manager = review.CreateManager();
  auto request = manager->RequestReviewFlow();
  EXPECT_FALSE(request->IsDone());
  w.Frames();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
  ASSERT_TRUE(request->GetResult());
  auto launch = manager->LaunchReviewFlow(*request->GetResult());
  // A second launch joins the dialog already on screen: both are counted, and the one click on
  // NotNow ends both.
  auto second = manager->LaunchReviewFlow(*request->GetResult());
  EXPECT_TRUE(review.dialogShown());
  EXPECT_EQ(review.TakeLaunched(), 2);
  w.Frames(10);
  EXPECT_FALSE(launch->IsDone());
  w.scene.FindAny("LocalReview.NotNow")->GetComponent<Button>()->Click();
  EXPECT_TRUE(launch->IsDone());
  EXPECT_TRUE(second->IsDone());
  EXPECT_FALSE(review.dialogShown());
  EXPECT_TRUE(urls.opened.empty());
}

TEST_F(LocalReviewTest, RateOpensTheStorePage) {
  auto manager = review.CreateManager();
  auto request = manager->RequestReviewFlow();
  w.Frames();
  manager->LaunchReviewFlow(*request->GetResult());
  w.scene.FindAny("LocalReview.Rate")->GetComponent<Button>()->Click();
  EXPECT_EQ(urls.opened, std::vector<std::string>{"https://store/app"});
}

TEST_F(LocalReviewTest, RequestsFailOnceTheStoreIsGone) {
  review.SetRequestsFail(true);
  // A refusal also takes a frame to arrive. The request then counts as done but holds no result,
  // so IsDone alone does not allow a launch.
  auto request = review.CreateManager()->RequestReviewFlow();
  w.Frames();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::StoreNotFound);
  EXPECT_FALSE(request->GetResult());
  EXPECT_FALSE(review.dialogShown());
}

}  // namespace
}  // namespace lw::testing
