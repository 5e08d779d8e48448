#pragma once
// The temporary scan data file of a run: every point a touch measures is
// appended as a " x, y, z" line (plain conversion, host unit), and
// un-measuring a touch takes its line off again. The feature library starts
// the file when it builds a command list (docs/scan-data.md).
//
// The file stays open for appending between touches; each line goes to the
// kernel at once, so readers see it without a flush. A file emptied during
// the run takes the next line at its start; a file replaced or removed
// during the run (the one held has no name left) is opened anew at the path
// before the next line.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/unique_fd.h"
#include "sim/machine/vec3.h"

namespace kenvar::sim {

class ScanDataLog {
 public:
  // Empties `path`, or with `append_from` naming a readable file, starts it
  // as a copy of that file. Raises kenvar::Error when the file cannot be written.
  void Start(const std::filesystem::path& path, const std::filesystem::path& append_from = {});
  void Stop();
  bool Active() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }
  // Returns false (and stops logging) when the line cannot be written.
  bool Append(const Vec3& host_units);
  // Takes the last appended line off; false when there is none.
  bool DropLast();
  // The points appended since Start (a continued file's own lines not counted).
  std::size_t PointsThisRun() const { return line_starts_.size(); }

 private:
  // Opens the file at the path for appending unless the one held is still
  // there; returns the file's size, or -1 when it cannot be opened.
  off_t HoldCurrentFile();
  bool Open(int extra_flags);
  // Where the line went, or -1 when it could not be written.
  off_t WriteLine();

  std::filesystem::path path_;
  platform::UniqueFd file_;
  std::string line_;
  std::vector<std::uintmax_t> line_starts_;
};

}  // namespace kenvar::sim
