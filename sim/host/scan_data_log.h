#pragma once
// The temporary scan data file of a run: every point a touch measures is
// appended as a " x, y, z" line (plain conversion, host unit), and
// un-measuring a touch takes its line off again. The feature library starts
// the file when it builds a command list (docs/scan-data.md).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "sim/machine/vec3.h"

namespace kenvar::sim {

class ScanDataLog {
 public:
  // Empties `path`, or with `append_from` naming a readable file, starts it
  // as a copy of that file. Raises kenvar::Error when the file cannot be written.
  void Start(const std::filesystem::path& path, const std::filesystem::path& append_from = {});
  void Stop() { path_.clear(); }
  bool Active() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }
  // Returns false (and stops logging) when the line cannot be written.
  bool Append(const Vec3& host_units);
  // Takes the last appended line off; false when there is none.
  bool DropLast();
  // The points appended since Start (a continued file's own lines not counted).
  std::size_t PointsThisRun() const { return line_starts_.size(); }

 private:
  std::filesystem::path path_;
  std::vector<std::uintmax_t> line_starts_;
};

}  // namespace kenvar::sim
