// Files that belong to the player alone (the games service's scores, the messaging token, the
// logs): created readable and writable by their owner only, whatever the umask, in the same
// call that creates them; narrowed to that when an earlier version left them wider; never opened
// through a symbolic link, so that nobody can point the game's writes at another file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace lw {

// Opens `file` with `flags` (O_WRONLY, O_APPEND, O_CREAT, O_TRUNC, ... as for open(2)) plus
// O_NOFOLLOW and O_CLOEXEC, creating it with mode 0600. Refuses anything but a regular file, and
// never waits on one (a FIFO in its place is refused at once, EINVAL). -1, with errno set, when
// it cannot.
int OpenOwnerOnly(const std::filesystem::path& file, int flags);

// Creates a file that did not exist, owner-only, never through a link: `file`, or with "-2",
// "-3"... before its extension when that name is taken, so that no earlier file is ever
// overwritten. The descriptor (open for writing), with the name taken in `made`; -1, with errno
// set, when it cannot.
int CreateNewOwnerOnly(const std::filesystem::path& file, std::filesystem::path& made);

// Makes `folder` (its parents as they come) a folder of the player's own: created 0700 when
// missing, else checked to be a real folder, not a link, owned by this user, and narrowed to
// the owner when wider. False, with the reason in `error`, when it is not one.
bool EnsureOwnFolder(const std::filesystem::path& folder, std::string& error);

// What a failed file operation's errno means, in words a player understands ("the disk is full").
std::string FileErrorText(int error);

// One write(2) call: the bytes written, or -1 with errno set. The seam through which tests
// make a disk fill up.
using WriteCall = std::function<long(int fd, const char* bytes, std::size_t size)>;
WriteCall SystemWrite();

// Writes all of `bytes` to `fd`, retrying short writes; false, with errno set, when a write fails.
bool WriteAll(int fd, std::string_view bytes, const WriteCall& write);

enum class ReadOutcome { Read, Missing, Refused };

// Reads all of `file` (a regular file, never through a link, never waiting on a FIFO) into
// `text`, as long as it holds at most `limit` bytes: what a real file of its kind can hold, so
// that a huge or endless file (/dev/zero behind a link, a sparse file) costs no memory. With
// Refused the reason is in `error` ("it is larger than ... bytes", "it is not a regular file").
ReadOutcome ReadOwnerOnly(const std::filesystem::path& file, std::size_t limit, std::string& text, std::string& error);

// Makes the names in `file`'s folder (a rename, a new file) survive a power cut. False when the
// system refused.
bool SyncFolderOf(const std::filesystem::path& file);

// Writes `contents` beside `file` and renames it over the file, so that a reader sees the old or
// the new contents and a symbolic link in `file`'s place is replaced, not followed; the contents
// and the rename are synced to the disk before it returns, so that a power cut leaves one or the
// other too. False, with the reason in `error`, when it cannot; the old file then stays as it was.
bool ReplaceOwnerOnly(const std::filesystem::path& file, std::string_view contents, const WriteCall& write,
                      std::string& error);

}  // namespace lw
