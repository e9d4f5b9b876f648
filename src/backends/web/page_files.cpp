/*
 * Copies a fixed list of files between the page's file system and localStorage. Restore writes the
 * stored texts out as files and notes the identity of each; Keep compares the present identity
 * with the noted one and stores the text where they differ. Both work on the entries built by the
 * constructor, whose path names the file and, behind a prefix, the storage key.
 */
#include "backends/web/page_files.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/owner_only_file.h"

namespace {

// Each returns a malloc'ed string (or null); the caller frees it.
// clang-format off
EM_JS(char*, lw_files_stored, (const char* path), {
  let text = null;
  try { text = localStorage.getItem('lanewise:' + UTF8ToString(path)); } catch (e) { text = null; }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// What tells one version of the file from the next: a replaced file is a new node, an appended
// one is longer, a rewritten one newer.
EM_JS(char*, lw_files_identity, (const char* path), {
  let id;
  try {
    const stat = FS.stat(UTF8ToString(path));
    id = stat.ino + ':' + stat.size + ':' + stat.mtime.getTime();
  } catch (e) {
    return 0;
  }
  const size = lengthBytesUTF8(id) + 1;
  const out = _malloc(size);
  stringToUTF8(id, out, size);
  return out;
});

// 1 when the browser kept the text.
EM_JS(int, lw_files_store, (const char* path, const char* text), {
  try {
    localStorage.setItem('lanewise:' + UTF8ToString(path), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

std::string Take(char* raw) {
  // Null becomes an empty string, so a caller that must tell the two apart tests the pointer
  // first.
  if (!raw) return {};
  std::string text(raw);
  std::free(raw);
  return text;
}

}  // namespace

namespace lw::web {

PageFiles::PageFiles(std::string folder, std::vector<KeptFile> files) : folder_(std::move(folder)) {
  for (KeptFile& file : files) {
    // The path is built before the entry takes over the file, whose name would be gone after the
    // move. The empty identity beside it matches no real one, so a file without a stored copy is
    // stored by the first Keep.
    std::string path = (std::filesystem::path(folder_) / file.name).string();
    entries_.push_back({std::move(file), std::move(path), "", false});
  }
}

void PageFiles::Restore() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  for (Entry& entry : entries_) {
    char* raw = lw_files_stored(entry.path.c_str());
    // No stored copy leaves the file alone, whereas an empty stored text is still written out.
    if (!raw) continue;
    const std::string text = Take(raw);
    std::string error;
    if (!ReplaceOwnerOnly(entry.path, text, SystemWrite(), error)) {
      log::Error("The kept copy of " + entry.path + " cannot be put back: " + error);
      continue;
    }
    // Taken after the write, which itself changes the identity; otherwise the next Keep would
    // store the same text again.
    entry.seen = Take(lw_files_identity(entry.path.c_str()));
  }
}

void PageFiles::Keep() {
  for (Entry& entry : entries_) {
    std::string identity = Take(lw_files_identity(entry.path.c_str()));
    // An empty identity means the file could not be examined, as when it does not exist; its
    // stored copy then stays.
    if (identity.empty() || identity == entry.seen) continue;
    std::ifstream in(entry.path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (entry.file.tailBytes != 0) text = NewestLines(text, entry.file.tailBytes);
    const bool kept = lw_files_store(entry.path.c_str(), text.c_str()) == 1;
    if (!kept && !entry.failing)
      log::Error("The browser refused to keep " + entry.path + " (storage full or blocked); it is tried again " +
                 "when the file next changes");
    entry.failing = !kept;
    // Noted even after a refusal, so an unchanged file is not offered again at every call.
    entry.seen = std::move(identity);
  }
}

}  // namespace lw::web
