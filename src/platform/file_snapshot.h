#pragma once
// Reading a whole text file together with the identity of the version read,
// so callers can cache what they parsed and notice when the file changes:
// every locked update replaces the file by rename (a new inode), and an edit
// in place changes its size or modification time.

#include <sys/types.h>

#include <ctime>
#include <string>

namespace kenvar::platform {

struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
  }
};

struct FileSnapshot {
  FileIdentity identity;  // identity.exists is false for a missing file
  std::string text;
  std::string error;  // set when the file exists but cannot be read
};

// The identity of what `path` names now (exists false when missing or unreadable).
FileIdentity IdentifyFile(const std::string& path);

FileSnapshot ReadFileSnapshot(const std::string& path);

}  // namespace kenvar::platform
