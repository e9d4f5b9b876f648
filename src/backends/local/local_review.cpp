/*
 * Answers review requests and launches through operations that are handed out at once and
 * completed later. Requests wait in a list until Tick finds them a frame old; launches wait in
 * another until a button closes the dialog, which is built once in the constructor. The managers
 * given to the game hold nothing but a reference to the service, so they all share these lists and
 * must not be used after it is gone.
 */
#include "backends/local/local_review.h"

#include <utility>
#include "backends/local/local_ui.h"

#include "platform/url_opener.h"

namespace lw::local {

namespace {
class LocalReviewManager final : public ReviewManager {
 public:
  explicit LocalReviewManager(LocalReviewService& service) : service_(service) {}
  std::shared_ptr<RequestReviewOperation> RequestReviewFlow() override { return service_.Request(); }
  std::shared_ptr<LaunchReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
    return service_.Launch(info);
  }

 private:
  LocalReviewService& service_;
};
}  // namespace

LocalReviewService::LocalReviewService(Scene& scene, std::string storePage)
    : scene_(scene), storePage_(std::move(storePage)) {
  GameObject& root = OverlayRoot(scene, "LocalReview.dialog");
  auto& shade = root.AddComponent<Image>();
  shade.sprite = scene.assets().FindSprite("ui/backdrop");
  shade.color = {0.f, 0.f, 0.f, 0.6f};
  Panel(scene, "", root, 0.f, 0.f, 820.f, 620.f, "ui/panel", {0.13f, 0.16f, 0.24f, 1.f});
  Text(scene, "", root, 0.f, 200.f, 760.f, 100.f, "Enjoying Lanewise?", 60.f, {1.f, 0.84f, 0.3f, 1.f});
  Text(scene, "", root, 0.f, 60.f, 740.f, 140.f, "Tell other players what you think on the store page.", 36.f);
  PushButton(scene, "LocalReview.NotNow", root, -190.f, -170.f, 330.f, 120.f, "NOT NOW", [this] { CloseDialog(false); },
             {0.35f, 0.38f, 0.45f, 1.f});
  PushButton(scene, "LocalReview.Rate", root, 190.f, -170.f, 330.f, 120.f, "RATE", [this] { CloseDialog(true); });
  dialog_ = &root;
}

std::shared_ptr<ReviewManager> LocalReviewService::CreateManager() {
  return std::make_shared<LocalReviewManager>(*this);
}

std::shared_ptr<RequestReviewOperation> LocalReviewService::Request() {
  auto operation = std::make_shared<RequestReviewOperation>();
  // The failure setting is copied now, so changing it later does not affect a request already
  // waiting.
  requests_.push_back({operation, scene_.clock().frame(), requestsFail_});
  return operation;
}

std::shared_ptr<LaunchReviewOperation> LocalReviewService::Launch(const ReviewInfo& /*info*/) {
  auto operation = std::make_shared<LaunchReviewOperation>();
  ++launched_;
  // One dialog at a time; every launch made while it is up ends when it closes.
  launches_.push_back(operation);
  dialog_->SetActive(true);
  return operation;
}

void LocalReviewService::Tick() {
  const std::uint64_t frame = scene_.clock().frame();
  std::vector<PendingRequest> due;
  std::erase_if(requests_, [&](const PendingRequest& r) {
    // A request made in frame 100 stays through that frame's Tick and is answered in frame 101.
    if (r.askedInFrame >= frame) return false;
    due.push_back(r);
    return true;
  });
  // Due requests have already left the waiting list, so a new request made while one completes
  // cannot disturb this loop.
  for (const auto& r : due) {
    if (r.fail)
      r.operation->Complete(ReviewErrorCode::StoreNotFound);
    else
      r.operation->Complete(ReviewErrorCode::NoError, ReviewInfo{nextFlow_++});
  }
}

// Both buttons complete the waiting launches with NoError, so the result does not tell whether the
// player chose to rate. Only the store page differs, and it opens only where the scene has a URL
// opener.
void LocalReviewService::CloseDialog(bool rate) {
  dialog_->SetActive(false);
  for (auto& operation : launches_) operation->Complete(ReviewErrorCode::NoError, ReviewLaunched{});
  launches_.clear();
  if (rate)
    if (UrlOpener* urls = scene_.services().urls) urls->Open(storePage_);
}

int LocalReviewService::TakeLaunched() { return std::exchange(launched_, 0); }

bool LocalReviewService::dialogShown() const { return dialog_->activeSelf(); }

}  // namespace lw::local
