#pragma once
// Locked, atomic rewriting of a small text file, shared by the settings store
// and the initialisation files.
//
// UpdateFileLocked takes an exclusive lock (flock on "<file>.lock" beside
// the file, which is left in place so that every writer locks the same
// inode), reads the file as it is now, asks `change` what it should become,
// writes that to a temporary file from mkstemp in the same folder, flushes it
// to disk and renames it over the file. Two processes updating at once
// therefore see each other's changes and lose none, and a process killed at
// any moment leaves either the old or the new file, never part of one; the
// temporary file such a writer leaves (".<file>.kenvar-XXXXXX") is removed by
// the next update. A symbolic link is followed: its target is replaced.
// A file whose mode bits deny us writing it is read-only: every update of it
// fails and leaves it as it is, even one that would change nothing, and even
// for root. Readers take no lock.

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/file_snapshot.h"

namespace kenvar::platform {

struct FileChange {
  enum class Kind { kWrite, kKeep, kRefuse };
  Kind kind = Kind::kKeep;
  std::string text;  // the new content (kWrite) or why the change was refused (kRefuse)

  static FileChange Write(std::string text) { return {Kind::kWrite, std::move(text)}; }
  static FileChange Keep() { return {Kind::kKeep, {}}; }
  static FileChange Refuse(std::string reason) { return {Kind::kRefuse, std::move(reason)}; }
};

struct FileUpdateOptions {
  mode_t new_file_mode =
      0644;  // for a file that does not exist yet; an existing file keeps its mode
  bool create_folder = false;  // create missing parent folders (mode 0700)
};

struct [[nodiscard]] FileUpdateResult {
  bool ok = false;
  bool written = false;
  std::string error;      // why not ok: the refusal reason or the system error
  FileIdentity identity;  // of the file after the update, when ok
};

using FileChanger = std::function<FileChange(const FileSnapshot& current)>;

FileUpdateResult UpdateFileLocked(const std::string& path, const FileChanger& change,
                                  const FileUpdateOptions& options = {});

// The atomic part of an update without the lock, for a file its one writer
// makes whole: `text` goes to a temporary file beside `path` (a symbolic
// link's target) that is flushed and renamed over it. An existing file keeps
// its mode. "" when written, else why not.
std::string ReplaceFileAtomically(const std::string& path, const std::string& text,
                                  mode_t new_file_mode = 0644);

}  // namespace kenvar::platform
