// The offline share sheet (clipboard, note, result) and the offline review flow (request, dialog,
// launch done when it closes).
#include <gtest/gtest.h>

#include "backends/local/local_review.h"
#include "backends/local/local_share_sheet.h"
#include "backends/local/memory_clipboard.h"
#include "services/local_world.h"

namespace lw::testing {
namespace {

// Two offline services are tested in a LocalWorld, each with its Tick hooked into the world's
// frame. The share sheet does its visible work inside Open, filling the clipboard and showing the
// note, while the callback waits for the queue of the next frame. The review service hands out
// operations that the caller polls with IsDone: a request is settled by a frame, a launch by a
// button of the dialog.
class LocalShareTest : public ::testing::Test {
 protected:
  LocalShareTest() : sheet_(w_.scene, w_.queue, clipboard_) {
    w_.tick = [this] { sheet_.Tick(); };
  }
  // The callback keeps a reference to `results`, so the vector must live until the queue has run.
  // Each entry reads result/app, and an empty app name leaves a bare slash at the end, as in
  // "NotShared/".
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
  bool NoteShown() const { return w_.scene.Find("LocalShare.note") != nullptr; }

  LocalWorld w_;
  local::MemoryClipboard clipboard_;
  local::LocalShareSheet sheet_;
};

TEST_F(LocalShareTest, TheTextAndLinkGoToTheClipboardWithANoteAndTheResultComesLater) {
  std::vector<std::string> results;
  sheet_.Open(Request(results).AddFile("/cache/shared img.png"));
  // Text and link are joined by one space; the subject does not go to the clipboard.
  EXPECT_EQ(clipboard_.GetText(), "Beat 12 https://store/app");
  EXPECT_TRUE(NoteShown());
  // The note names the file; its folder is the game's business.
  EXPECT_EQ(w_.scene.FindAny("LocalShare.text")->GetComponent<Label>()->text,
            "Challenge copied to the clipboard; screenshot saved as shared img.png");
  EXPECT_TRUE(results.empty());
  w_.Frames();
  EXPECT_EQ(results, std::vector<std::string>{"Shared/Clipboard"});
  // Together with the frame above, this just passes the note's full time.
  w_.Seconds(local::LocalShareSheet::kNoteSeconds);
  EXPECT_FALSE(NoteShown());
  const auto shares = sheet_.TakeShares();
  ASSERT_EQ(shares.size(), 1u);
  // The record keeps the whole path, unlike the note.
  EXPECT_EQ(shares[0].file, "/cache/shared img.png");
  EXPECT_EQ(shares[0].subject, "Subject");
}

TEST_F(LocalShareTest, TheResultCanBeSetAndTheDesktopClipboardWinsWhenThereIsOne) {
  local::MemoryClipboard desktop;
  // Set after the sheet was built, so the sheet must look the clipboard up when it opens and not
  // in its constructor.
  w_.scene.services().clipboard = &desktop;
  std::vector<std::string> results;
  sheet_.SetResult(ShareResult::NotShared);
  sheet_.Open(Request(results));
  // Changed before any frame has delivered the first share, which still reports NotShared: a
  // result is fixed when its sheet opens.
  sheet_.SetResult(ShareResult::Undetermined);
  sheet_.Open(Request(results));
  w_.Frames();
  EXPECT_EQ(results, (std::vector<std::string>{"NotShared/", "Undetermined/"}));
  EXPECT_EQ(desktop.GetText(), "Beat 12 https://store/app");
  EXPECT_EQ(clipboard_.GetText(), "");
}

// The scene's link opener is replaced by a recording one, so a test can see which page would have
// opened.
class LocalReviewTest : public ::testing::Test {
 protected:
  LocalReviewTest() : review_(w_.scene, "https://store/app") {
    w_.scene.services().urls = &urls_;
    w_.tick = [this] { review_.Tick(); };
  }
  LocalWorld w_;
  FakeUrls urls_;
  local::LocalReviewService review_;
};

TEST_F(LocalReviewTest, ARequestIsGrantedNextFrameAndTheLaunchEndsWhenTheDialogCloses) {
  auto manager = review_.CreateManager();
  auto request = manager->RequestReviewFlow();
  EXPECT_FALSE(request->IsDone());
  w_.Frames();
  // An assertion, because the result is dereferenced below and exists only after a request that
  // succeeded.
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
  ASSERT_TRUE(request->GetResult());
  auto launch = manager->LaunchReviewFlow(*request->GetResult());
  // A second launch while the dialog is up counts as a launch of its own but shares that dialog,
  // so one click ends both.
  auto second = manager->LaunchReviewFlow(*request->GetResult());
  EXPECT_TRUE(review_.dialogShown());
  EXPECT_EQ(review_.TakeLaunched(), 2);
  w_.Frames(10);
  EXPECT_FALSE(launch->IsDone());
  w_.scene.FindAny("LocalReview.NotNow")->GetComponent<Button>()->Click();
  // Both operations end inside the click itself, with no frame in between.
  EXPECT_TRUE(launch->IsDone());
  EXPECT_TRUE(second->IsDone());
  EXPECT_FALSE(review_.dialogShown());
  EXPECT_TRUE(urls_.opened.empty());
}

TEST_F(LocalReviewTest, RateOpensTheStorePage) {
  auto manager = review_.CreateManager();
  auto request = manager->RequestReviewFlow();
  w_.Frames();
  manager->LaunchReviewFlow(*request->GetResult());
  w_.scene.FindAny("LocalReview.Rate")->GetComponent<Button>()->Click();
  EXPECT_EQ(urls_.opened, std::vector<std::string>{"https://store/app"});
}

TEST_F(LocalReviewTest, RequestsFailOnceTheStoreIsGone) {
  review_.SetRequestsFail(true);
  // The manager is let go at the end of this statement, so the request has to finish without the
  // caller holding it.
  auto request = review_.CreateManager()->RequestReviewFlow();
  w_.Frames();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::StoreNotFound);
  EXPECT_FALSE(request->GetResult());
  EXPECT_FALSE(review_.dialogShown());
}

}  // namespace
}  // namespace lw::testing
