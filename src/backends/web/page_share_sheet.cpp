#include "backends/web/page_share_sheet.h"

#include <utility>

extern "C" {
// backends/web/page_library.js. 0 when the browser has no share sheet; otherwise it opens it and
// calls done(sheet, id, outcome) when it closes.
int lw_page_share(void (*done)(void*, int, int), void* sheet, int id, const char* subject, const char* text,
                  const char* url, const char* file);
// Forgets the sheet: a share that ends after it is gone reports nothing.
void lw_page_share_forget(void* sheet);
}

namespace lw::web {

namespace {
void Finished(void* sheet, int id, int outcome) { static_cast<PageShareSheet*>(sheet)->Done(id, outcome); }
}  // namespace

PageShareSheet::~PageShareSheet() { lw_page_share_forget(this); }

void PageShareSheet::Open(ShareRequest request) {
  local_.Keep(request);
  const std::string file = request.files().empty() ? "" : request.files().front().path;
  const int id = next_++;
  if (!lw_page_share(&Finished, this, id, request.subject().c_str(), request.text().c_str(), request.url().c_str(),
                     file.c_str())) {
    local_.Deliver(request);
    return;
  }
  open_.emplace(id, std::move(request));
}

void PageShareSheet::Done(int id, int outcome) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  ShareRequest request = std::move(it->second);
  open_.erase(it);
  if (outcome != 1 && outcome != 2) {
    // The browser could not share (no recent tap, nothing it can send): the clipboard serves.
    local_.Deliver(request);
    return;
  }
  if (const ShareCallback& callback = request.callback()) {
    // The Web Share interface does not say which app the player chose.
    const ShareResult result = outcome == 1 ? ShareResult::Shared : ShareResult::NotShared;
    queue_.Post([callback, result] { callback(result, ""); });
  }
}

}  // namespace lw::web
