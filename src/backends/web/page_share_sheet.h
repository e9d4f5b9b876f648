// The share sheet on a page: the browser's own (the Web Share interface) where it has one, with
// the screenshot attached when the browser can share files; otherwise, and when the browser's
// sheet fails for any reason but the player's cancel, the desktop's way (the clipboard, and a
// note on screen). Every request is also kept by the local sheet, so the console sees it.
#pragma once

#include <map>

#include "backends/local/local_share_sheet.h"
#include "platform/main_thread_queue.h"
#include "platform/share_sheet.h"

namespace lw::web {

class PageShareSheet final : public ShareSheet {
 public:
  // Non-owning: both outlive the sheet.
  PageShareSheet(local::LocalShareSheet& local, MainThreadQueue& queue) : local_(local), queue_(queue) {}
  ~PageShareSheet() override;
  PageShareSheet(const PageShareSheet&) = delete;
  PageShareSheet& operator=(const PageShareSheet&) = delete;

  void Open(ShareRequest request) override;

  // How the browser's sheet ended (page_library.js codes): 1 shared, 2 cancelled, anything
  // else failed. Called by the page's script, later, on the main thread.
  void Done(int id, int outcome);

 private:
  local::LocalShareSheet& local_;
  MainThreadQueue& queue_;
  int next_ = 1;
  // The browser's sheets still open.
  std::map<int, ShareRequest> open_;
};

}  // namespace lw::web
