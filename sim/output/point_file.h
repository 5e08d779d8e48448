#pragma once
// The frame the line-per-point writers share: header, one record per point,
// trailer, all through one AtomicFile.

#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "sim/output/atomic_file.h"
#include "sim/output/scan_point.h"

namespace kenvar::sim::output {

inline constexpr std::string_view kLineEnd = "\r\n";

// A non-finite value would make a file no reader can take, so it is refused.
void CheckFinite(const AtomicFile& file, const ScanPoint& point, size_t index, bool with_direction);

template <class Record>
void WritePointFile(const std::filesystem::path& path, std::string routine,
                    std::span<const ScanPoint> points, std::string_view header, Record&& record,
                    std::string_view trailer, bool with_direction = false) {
  AtomicFile file(path, std::move(routine));
  file.Append(header);
  for (size_t n = 0; n < points.size(); ++n) {
    CheckFinite(file, points[n], n, with_direction);
    record(file.Buffer(), points[n]);
    file.FlushIfFull();
  }
  file.Append(trailer);
  file.Commit();
}

}  // namespace kenvar::sim::output
