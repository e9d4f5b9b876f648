// The share sheet on a desktop: the text and the link go to the clipboard, a short note on
// screen says so (and where the screenshot is), and the result is reported a frame later. The
// result is "shared" to the clipboard unless the console says otherwise.
#pragma once

#include <string>
#include <vector>

#include "backends/local/timed_note.h"
#include "platform/clipboard.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"
#include "platform/share_sheet.h"
#include "platform/ui.h"

namespace lw::local {

// A request as the sheet received it.
struct ShareRecord {
  std::string subject;
  std::string text;
  std::string link;
  std::string file;  // empty: none attached
};

class LocalShareSheet final : public ShareSheet {
 public:
  static constexpr double kNoteSeconds = 2.5;
  static constexpr const char* kAppName = "Clipboard";

  // Non-owning: all must outlive the sheet. `fallback` serves when the scene's services have no
  // clipboard of the desktop.
  LocalShareSheet(Scene& scene, MainThreadQueue& queue, Clipboard& fallback);

  // Keep, then Deliver.
  void Open(ShareRequest request) override;
  // Notes the request for TakeShares (a sheet of the system that opens instead of this one
  // keeps its requests here too, so the console sees every share the game asked for).
  void Keep(const ShareRequest& request);
  // Copies the text and the link to the clipboard, shows the note and reports the result.
  void Deliver(const ShareRequest& request);
  // Once a frame: hides the note when its time is up.
  void Tick() { note_.Tick(); }

  // How the next shares end.
  void SetResult(ShareResult result) { result_ = result; }
  std::vector<ShareRecord> TakeShares();
  bool noteShown() const { return note_.shown(); }

 private:
  Clipboard& clipboard();

  Scene& scene_;
  MainThreadQueue& queue_;
  Clipboard& fallback_;
  ShareResult result_ = ShareResult::Shared;
  std::vector<ShareRecord> shares_;
  TimedNote note_;
};

}  // namespace lw::local
