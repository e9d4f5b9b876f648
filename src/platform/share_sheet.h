// What the game needs of the phone's share sheet: a request with an optional file, a subject, a
// text and a link, opened over the game; the sheet reports how it ended.
//
// Threads: main thread only; the result callback runs on the main thread, later.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lw {

enum class ShareResult { Undetermined, Shared, NotShared };

// "Undetermined", "Shared", "NotShared".
const char* ShareResultName(ShareResult result);

// Gets the result and the name of the app the player chose (may be empty).
using ShareCallback = std::function<void(ShareResult, const std::string&)>;

// Built part by part, in the order the caller chooses, then handed to ShareSheet::Open.
class ShareRequest {
 public:
  struct File {
    std::string path;
    std::string mime;  // empty: the sheet guesses
  };

  ShareRequest& AddFile(std::string path, std::string mime = "") {
    files_.push_back({std::move(path), std::move(mime)});
    return *this;
  }
  ShareRequest& SetSubject(std::string subject) {
    subject_ = std::move(subject);
    return *this;
  }
  ShareRequest& SetText(std::string text) {
    text_ = std::move(text);
    return *this;
  }
  ShareRequest& SetUrl(std::string url) {
    url_ = std::move(url);
    return *this;
  }
  ShareRequest& SetCallback(ShareCallback callback) {
    callback_ = std::move(callback);
    return *this;
  }

  const std::vector<File>& files() const { return files_; }
  const std::string& subject() const { return subject_; }
  const std::string& text() const { return text_; }
  const std::string& url() const { return url_; }
  const ShareCallback& callback() const { return callback_; }

 private:
  std::vector<File> files_;
  std::string subject_;
  std::string text_;
  std::string url_;
  ShareCallback callback_;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Opens the sheet; the request's callback (if any) is called once when it is done.
  virtual void Open(ShareRequest request) = 0;
};

}  // namespace lw
