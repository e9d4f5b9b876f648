/*
 * Handles a share request in two independent halves: one appends a record to a list the console
 * can drain, the other fills the clipboard, shows the note and queues the reply. Opening the sheet
 * runs both, record first. The record half touches only the list, so it can serve requests that
 * are delivered elsewhere.
 */
#include "backends/local/local_share_sheet.h"

#include <filesystem>

namespace lw::local {

LocalShareSheet::LocalShareSheet(Scene& scene, MainThreadQueue& queue, Clipboard& fallback)
    : scene_(scene),
      queue_(queue),
      fallback_(fallback),
      // A note, not a dialog: it lets presses through to the game below.
      note_(scene, "LocalShare.note", "LocalShare.text",
            {.y = -830.f, .width = 960.f, .height = 190.f, .opacity = 0.92f}, kNoteSeconds) {}

Clipboard& LocalShareSheet::clipboard() {
  // Looked up on each call, so a desktop clipboard that appears in the services later is picked
  // up.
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
  // The space goes in only between two non-empty parts; a link alone is copied without a leading
  // blank.
  if (!request.url().empty()) copied += (copied.empty() ? "" : " ") + request.url();
  clipboard().SetText(copied);

  note_.Show(file.empty() ? "Challenge copied to the clipboard"
                          : "Challenge copied to the clipboard; screenshot saved as " +
                                std::filesystem::path(file).filename().string());

  if (const ShareCallback& callback = request.callback()) {
    // Result and callback are copied into the closure, so a later SetResult or the end of the
    // request does not affect a reply already queued.
    const ShareResult result = result_;
    const std::string app = result == ShareResult::Shared ? kAppName : "";
    queue_.Post([callback, result, app] { callback(result, app); });
  }
}

std::vector<ShareRecord> LocalShareSheet::TakeShares() {
  std::vector<ShareRecord> out;
  out.swap(shares_);
  return out;
}

}  // namespace lw::local
