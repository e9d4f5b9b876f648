// The files of the offline services on a page (the games store, the event log, the messaging
// token). A page's file system lives in memory and is gone at a reload, so each named file of the
// data folder has a copy in the browser's storage, beside the saved integers: Restore() puts the
// copies back before the session opens, and Keep() stores each file that changed, once per
// refresh after the frames have run, so a reload loses nothing a finished frame wrote.
//
// A log is kept by its newest lines only, within `tailBytes`, so that it never crowds the saved
// game out of the storage the two share. A file that cannot be stored (storage full) is logged
// once and tried again when it next changes. Main thread only; a page only (not under Node,
// whose files are the machine's own).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lw::web {

struct KeptFile {
  std::string name;           // in the data folder
  std::size_t tailBytes = 0;  // 0: the whole file; otherwise a log, cut at a line
};

class PageFiles {
 public:
  PageFiles(std::string folder, std::vector<KeptFile> files);

  void Restore();
  void Keep();

 private:
  struct Entry {
    KeptFile file;
    std::string path;
    std::string seen;  // the file's identity, size and time when last stored
    bool failing = false;
  };
  std::string folder_;
  std::vector<Entry> entries_;
};

}  // namespace lw::web
