#pragma once
// The points of a scan's output file, read back by the readers of its format.
#include <string>
#include <vector>

#include "pointfiles/point_readers.h"
#include "pointfiles/scan_point_store.h"

namespace kenvar::testing {

struct Point {
  double x, y, z;
};

inline std::vector<Point> ReadBack(const std::string& path) {
  namespace pf = kenvar::pointfiles;
  const std::string extension = path.substr(path.rfind('.') + 1);
  const auto format = pf::FormatOfExtension(extension);
  pf::ScanPoints() = {};
  if (!format || pf::ReadPointFile(*format, path, false, false)) return {};
  std::vector<Point> points;
  const auto& actual = pf::ScanPoints().ActualPoints;
  for (int row = 1; row <= pf::ScanPoints().PointCount; ++row) {
    points.push_back({actual[row][pf::kX], actual[row][pf::kY], actual[row][pf::kZ]});
  }
  return points;
}

}  // namespace kenvar::testing
