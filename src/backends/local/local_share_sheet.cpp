/*
 * Turns a share request into a clipboard copy, a note on screen and a callback posted to the main
 * thread queue. Open runs both halves: Keep only appends to a list that TakeShares hands over,
 * while Deliver does the visible work and sets the time that Tick compares with the scene's clock.
 * Without Tick the note would stay up.
 */
#include "backends/local/local_share_sheet.h"

#include "backends/local/local_ui.h"

#include <filesystem>

namespace lw::local {

LocalShareSheet::LocalShareSheet(Scene& scene, MainThreadQueue& queue, Clipboard& fallback)
    : scene_(scene), queue_(queue), fallback_(fallback) {
  // A note, not a dialog: it lets presses through to the game below.
  GameObject& root = OverlayRoot(scene, "LocalShare.note");
  auto& panel = Panel(scene, "", root, 0.f, -830.f, 960.f, 190.f, "ui/pill", {0.08f, 0.1f, 0.16f, 0.92f});
  panel.raycastTarget = false;
  noteText_ = &Text(scene, "LocalShare.text", root, 0.f, -830.f, 900.f, 160.f, "", 36.f);
  note_ = &root;
}

Clipboard& LocalShareSheet::clipboard() {
  // Looked up on each call, not stored, so a change in the scene's services takes effect at the
  // next share.
  Clipboard* desktop = scene_.services().clipboard;
  return desktop ? *desktop : fallback_;
}

void LocalShareSheet::Open(ShareRequest request) {
  Keep(request);
  Deliver(request);
}

void LocalShareSheet::Keep(const ShareRequest& request) {
  ShareRecord record{request.subject(), request.text(), request.url(), ""};
  if (!request.files().empty()) record.file = request.files().front().path;
  shares_.push_back(std::move(record));
}

void LocalShareSheet::Deliver(const ShareRequest& request) {
  const std::string file = request.files().empty() ? "" : request.files().front().path;
  std::string copied = request.text();
  // The space goes in only between two non-empty parts: "Beat me" and "L" give "Beat me L", while
  // a link alone gets no leading blank.
  if (!request.url().empty()) copied += (copied.empty() ? "" : " ") + request.url();
  clipboard().SetText(copied);

  noteText_->text = file.empty() ? "Challenge copied to the clipboard"
                                 : "Challenge copied to the clipboard; screenshot saved as " +
                                       std::filesystem::path(file).filename().string();
  note_->SetActive(true);
  noteUntil_ = scene_.clock().exactTime() + kNoteSeconds;

  if (const ShareCallback& callback = request.callback()) {
    // The outcome is fixed here, so a SetResult made before the queue runs leaves this share
    // alone. The lambda holds copies because the request may be gone by then.
    const ShareResult result = result_;
    const std::string app = result == ShareResult::Shared ? kAppName : "";
    queue_.Post([callback, result, app] { callback(result, app); });
  }
}

void LocalShareSheet::Tick() {
  // The tiny margin keeps rounding in the clock's sum from holding the note one frame longer.
  if (note_->activeSelf() && scene_.clock().exactTime() + 1e-9 >= noteUntil_) note_->SetActive(false);
}

std::vector<ShareRecord> LocalShareSheet::TakeShares() {
  std::vector<ShareRecord> out;
  out.swap(shares_);
  return out;
}

bool LocalShareSheet::noteShown() const { return note_->activeSelf(); }

}  // namespace lw::local
