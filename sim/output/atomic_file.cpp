/*
 * Carries out the write-then-rename scheme. The constructor creates a unique temporary beside the
 * target. Writers fill the buffer, and Flush empties it to the descriptor. Commit flushes, sets
 * the mode, syncs, closes and renames. Failures become kenvar::Error with the legacy numbers. The
 * destructor removes the temporary unless Commit finished.
 */
#include "sim/output/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/error.h"

namespace kenvar::sim::output {
namespace {

// The numbers of the legacy file errors, so a report shows what it used to.
long ErrorNumberOf(int error) {
  // Any errno not listed, such as EIO, falls to 75.
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;  // Permission denied
    case ENOENT:
    case ENOTDIR:
      return 76;  // Path not found
    case ENOSPC:
    case EDQUOT:
      return 61;  // Disk full
    default:
      return 75;  // Path/File access error
  }
}

// The replaced file keeps its permissions; a new one is readable by all,
// like a file created without mkstemp's private mode.
mode_t ModeFor(const std::filesystem::path& target) {
  struct stat info {};
  // The mask keeps the permission, setuid, setgid and sticky bits but drops the file-type bits of
  // st_mode.
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  return 0644;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, std::string routine)
    : target_(std::move(target)), routine_(std::move(routine)) {
  if (target_.filename().empty()) Fail("no file name given");
  std::filesystem::path folder = target_.parent_path();
  // A bare name such as "out.csv" has no parent. The temporary then goes in the current folder, so
  // the final rename stays within one folder.
  if (folder.empty()) folder = ".";
  // For "/data/out.csv" the pattern is "/data/.out.csv.XXXXXX". mkstemp rewrites the Xs in place,
  // hence the writable, NUL-ended buffer.
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) FailErrno("cannot create a file in its folder", errno);
  temp_path_ = name.data();
  // The extra room lets one record push the buffer past kFlushSize before FlushIfFull empties it.
  buffer_.reserve(kFlushSize + 4096);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
}

void AtomicFile::Flush() {
  const char* data = buffer_.data();
  size_t left = buffer_.size();
  while (left > 0) {
    ssize_t written = ::write(fd_, data, left);
    if (written < 0) {
      // An interrupted write is retried, and a partial write advances data by what was written.
      if (errno == EINTR) continue;
      FailErrno("cannot write", errno);
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  buffer_.clear();
}

void AtomicFile::Commit() {
  Flush();
  if (::fchmod(fd_, ModeFor(target_)) != 0) FailErrno("cannot set the file mode", errno);
  if (::fsync(fd_) != 0) FailErrno("cannot write", errno);
  int fd = fd_;
  // The descriptor is cleared before close so that, if close fails and throws, the destructor does
  // not close it again.
  fd_ = -1;
  if (::close(fd) != 0) FailErrno("cannot write", errno);
  if (::rename(temp_path_.c_str(), target_.c_str()) != 0) FailErrno("cannot replace", errno);
  // Set only after rename succeeds, so any failure above leaves the temporary for the destructor
  // to unlink.
  committed_ = true;
}

void AtomicFile::Fail(std::string_view what) const {
  throw Error(75, routine_, target_.string() + ": " + std::string(what));
}

void AtomicFile::FailErrno(std::string_view what, int error) const {
  throw Error(ErrorNumberOf(error), routine_,
              target_.string() + ": " + std::string(what) + " (" + std::strerror(error) + ")");
}

}  // namespace kenvar::sim::output
