/*
 * Keeps the scan data file open for appending and records where each line of this run starts, so
 * DropLast can cut the file back to that offset. Start truncates or seeds the file, Append formats
 * one point and writes it through WriteLine, and HoldCurrentFile reopens the path when the held
 * file has lost its name.
 */
#include "sim/host/scan_data_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/error.h"
#include "sim/output/number_text.h"

namespace kenvar::sim {

void ScanDataLog::Start(const std::filesystem::path& path,
                        const std::filesystem::path& append_from) {
  // Stopping first closes any earlier file; clearing the starts keeps DropLast from cutting into
  // an earlier run or into a copied file's own lines.
  Stop();
  line_starts_.clear();
  std::error_code ignored;
  const bool copy = !append_from.empty() && append_from != path &&
                    std::filesystem::is_regular_file(append_from, ignored);
  if (copy) {
    std::filesystem::copy_file(append_from, path, std::filesystem::copy_options::overwrite_existing,
                               ignored);
  }
  path_ = path;
  // The file is truncated unless the copy succeeded; a failed copy sets `ignored` and so truncates
  // too.
  if (!Open(!copy || ignored ? O_TRUNC : 0)) {
    Stop();
    throw Error(75, "Zerlin.Zerlin", "cannot write the scan data file " + path.string());
  }
}

void ScanDataLog::Stop() {
  path_.clear();
  file_.Reset();
}

bool ScanDataLog::Open(int extra_flags) {
  // O_APPEND puts each write at the end the file has at that moment, even after another party has
  // emptied it.
  file_ = platform::UniqueFd(
      ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | extra_flags, 0666));
  return static_cast<bool>(file_);
}

// A file replaced by another (renamed over it) or removed has lost its last
// name: the one held is then no longer the file at the path. The file's
// size is where an appended line starts (the host is its only writer).
off_t ScanDataLog::HoldCurrentFile() {
  struct stat held {};
  if (file_ && ::fstat(file_.get(), &held) == 0 && held.st_nlink > 0) return held.st_size;
  if (!Open(0) || ::fstat(file_.get(), &held) != 0) return -1;
  return held.st_size;
}

off_t ScanDataLog::WriteLine() {
  const off_t start = HoldCurrentFile();
  if (start < 0) return -1;
  const char* data = line_.data();
  std::size_t left = line_.size();
  while (left > 0) {
    // A short write goes on with the rest, EINTR retries, and a zero or failed write gives -1.
    const ssize_t written = ::write(file_.get(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return -1;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return start;
}

bool ScanDataLog::Append(const Vec3& p) {
  if (!Active()) return false;
  line_.clear();
  output::AppendPlainTriple(line_, p.x, p.y, p.z);
  line_ += "\r\n";
  const off_t start = WriteLine();
  if (start < 0) {
    // A failed write ends logging, so later Appends return false without trying.
    Stop();
    return false;
  }
  line_starts_.push_back(static_cast<std::uintmax_t>(start));
  return true;
}

bool ScanDataLog::DropLast() {
  if (!Active() || line_starts_.empty()) return false;
  std::error_code error;
  std::filesystem::resize_file(path_, line_starts_.back(), error);
  // The start is popped even when the resize fails; the result still reports that failure.
  line_starts_.pop_back();
  return !error;
}

}  // namespace kenvar::sim
